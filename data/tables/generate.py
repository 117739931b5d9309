#!/usr/bin/env python3
"""Writes the eight balance tables of goldiron as XML, and checks their pacing.

    python3 generate.py             write the XML files next to this script
    python3 generate.py --out DIR   write them into DIR instead (for `goldiron simulate
                                    --tables DIR` or `scripts/pacing --tables DIR`)
    python3 generate.py --simulate  play the tables as the greedy player, print milestones
    python3 generate.py --fights    each boss's fight on the bot's route and behind it
    python3 generate.py --rules     the game's numbers as read from src/rules/game_numbers.h

Every number of the tables comes from the formulas in the ROWS section; PACING.md
explains the targets and the arithmetic. The bot plays by the game's rules and the greedy
player's choices (`goldiron simulate --policy greedy`) in a second instead of several, so
a formula can be tried before the simulator measures it. Standard library only.
"""
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GAME_NUMBERS = os.path.join(HERE, "..", "..", "src", "rules", "game_numbers.h")


def read_game_numbers(path=GAME_NUMBERS):
    """The game's numbers, {name: value}, from its lines `inline constexpr TYPE kName = VALUE;`."""
    numbers = {}
    form = re.compile(r"^inline constexpr (\w+) (k\w+) = ([0-9'.]+)f?;", re.M)
    with open(path, encoding="utf-8") as f:
        for kind, name, value in form.findall(f.read()):
            value = value.replace("'", "")
            numbers[name] = float(value) if kind in ("float", "double") else int(value)
    return numbers


# ---------------------------------------------------------------- game rules
# Fixed by the game, not by these tables: read from the game's own source, so that the
# tables are paced by the numbers the game plays by.
RULES = read_game_numbers()
BOOST = RULES["kDamageBoost"]  # damage, gold and experience boosts (always on)
assert BOOST == RULES["kGoldBoost"] == RULES["kExpBoost"], "the bot weighs one boost for all three"
HITS_PER_SECOND = round(1 / RULES["kHitSeconds"])  # held hits, also between a kill and the next monster
RESPAWN = RULES["kRespawnSeconds"]  # a kill to the next monster (five hits land on nothing)
BOSS_FIGHT = RULES["kFightSeconds"]  # the boss scene's fight length
FIGHT_MARGIN = 0.85        # a fight is started when the expected damage wins in 85 % of it
BOSS_COOLDOWN = RULES["kCoolDownSeconds"]
SWITCH_COOLDOWN = RULES["kCoolDownSeconds"]  # after a dungeon switch, the way back is locked this long
SCENE_CHANGE = 0.3         # seconds a boss visit or a dungeon switch adds (loads, result panel)
LOOKAHEAD = 40             # levels of one track the bot weighs as one run of purchases
GOOD_ENOUGH = 0.8          # a purchase it can pay now is taken if it adds this share of the best
PROMOTION_GOLD = RULES["kPromotionGold"]  # the price of one promotion (see PACING.md)
GOLDIRON_CHANCE = RULES["kGoldironChance"] / 100  # machine-dungeon kill
RANK_DAMAGE = RULES["kRankDamage"]  # base damage per promotion rank
LEVEL_TOP = RULES["kTopLevel"]  # the top player level, LV.MAX

# ---------------------------------------------------------------- rows
REINFORCE_ROWS = 1001      # levels 0..1000; level 1000 reaches a 100 % critical chance
MONSTER_ROWS = 60
MONSTER2_ROWS = 60
BOSS_ROWS = 30
BOSS2_ROWS = 10
LEVEL_ROWS = 50
PROMOTION_ROWS = 120
PET_ROWS = 1002            # levels 0..1001


# Every gold amount of the tables (monster gold, prices, pet 3's income) is this many times
# what the shapes below give. A duplicate helmet's compensation is fixed by the game (1 to 5
# million gold): at this scale it pays a few minutes of farming, where at 1 it paid most of
# the first hour's purchases and raced the first twenty bosses by in as many minutes.
GOLD_SCALE = 8
PRICE_LINEAR = 20 * GOLD_SCALE
PRICE_BASE = 400 * GOLD_SCALE
PRICE_SQRT = 0.57
HP_GROWTH = 1.3
GOLD_BASE = 6 * GOLD_SCALE
GOLD_GROWTH = 1.2
# Experience grows more slowly from row to row than gold does, so a player who never buys
# (whose best row stays near the first) still climbs the levels, if slowly, while one who
# farms the top rows earns no more than the level table can hold.
EXP_BASE = 5
EXP_GROWTH = 1.1


def increase(n):
    """Base damage at damage level n: steady growth, a little faster than linear."""
    return round(10 + 4 * n + 50 * (1.015 ** n - 1))


def reinforce_price(n):
    """Gold price of reaching level n of any track (row 0 is never charged)."""
    if n == 0:
        return 0
    return round(PRICE_LINEAR * n + PRICE_BASE * math.exp(PRICE_SQRT * math.sqrt(n)))


def percent_text(n):
    """Critical chance at level n: 0.1 % a level up to 100 %, written with one decimal."""
    tenths = min(n, 1000)
    return f"{tenths // 10}" if tenths % 10 == 0 else f"{tenths // 10}.{tenths % 10}"


def critical_share(percent):
    """Share of critical hits at this chance: the game rolls 1..100 and a hit is critical
    when the chance is above the roll (or exactly 100), so p % gives ⌈p⌉ − 1 %."""
    return sum(1 for roll in range(1, 101) if percent == 100 or percent > roll) / 100


def reinforce_row(n):
    step = increase(n) - increase(n - 1) if n > 0 else 0
    return {
        "increase": increase(n),
        "_increase": step,
        # The buttons say "+10%" and "+0.1%" per level, so the table must agree.
        "probability": f"{10 * n}",
        "percent": percent_text(n),
        "gold": reinforce_price(n),
    }


def monster_hp(m):
    return round(300 * HP_GROWTH ** m)


def monster_row(m):
    hp = monster_hp(m)
    return {
        "lv": m + 1,
        "hp": hp,
        "exp": round(EXP_BASE * EXP_GROWTH ** m),
        "gold": round(GOLD_BASE * GOLD_GROWTH ** m),
    }


def monster2_row(m):
    # The machine dungeon opens after the 30th normal boss; it starts near the top of the
    # normal dungeon and keeps climbing with promotion ranks and pets.
    hp = round(monster_hp(40) * 1.16 ** m)
    return {
        "lv": m + 1,
        "hp": hp,
        "exp": round(30 * 1.125 ** m),   # promotion points
        "gold": 0,                        # the machine dungeon pays no gold
    }


# Boss i has the hit points of 25 monsters of a (fractional) normal row that climbs fast
# over the first bosses, as the first purchases multiply the damage, then by BOSS_STEP a
# boss: BOSS_START + BOSS_CLIMB * (1 - e^(-i / BOSS_CLIMB_BOSSES)) + BOSS_STEP * i.
BOSS_START = 2.7
BOSS_CLIMB = 13.0
BOSS_CLIMB_BOSSES = 1.3
BOSS_STEP = 0.75


def boss_monster_row(i):
    return BOSS_START + BOSS_CLIMB * (1 - math.exp(-i / BOSS_CLIMB_BOSSES)) + BOSS_STEP * i


def boss_row(i):
    return {"lv": i + 1, "hp": round(25 * 300 * HP_GROWTH ** boss_monster_row(i))}


def boss2_row(i):
    return {"lv": i + 1, "hp": round(60 * monster_hp(44 + 2 * i))}


def level_need(i):
    """Experience from level i to i + 1."""
    return round(100 + 120 * i ** 0.6 * 1.14 ** i)


def promotion_need(i):
    """Promotion points from rank i to i + 1."""
    return round(6000 * 1.05 ** i + 2000 * i)


def pet_row(level):
    return {
        "pat1": 2 * level,                       # damage bonus, percent
        "pat2": 2 * level,                       # promotion point bonus, percent
        "pat3": round(20 * GOLD_SCALE * level * (1 + level / 100)),  # gold per second
        "goldiron": 1 + level // 5,              # price of the next level
    }


TABLES = [
    # file stem, item element, row count, row function
    ("xml_reinforce", "reinforce", REINFORCE_ROWS, reinforce_row),
    ("xml_monster", "monster", MONSTER_ROWS, monster_row),
    ("xml_boss", "boss", BOSS_ROWS, boss_row),
    ("xml_exp", "exp", LEVEL_ROWS, lambda i: {"exp": level_need(i)}),
    ("xml_pat", "pat", PET_ROWS, pet_row),
    ("xml_monster2", "monster", MONSTER2_ROWS, monster2_row),
    ("xml_boss2", "boss", BOSS2_ROWS, boss2_row),
    ("xml_exp2", "exp", PROMOTION_ROWS, lambda i: {"exp": promotion_need(i)}),
]

INT64_MAX = 2 ** 63 - 1


def rows_of(fn, count):
    return [fn(i) for i in range(count)]


def write_tables(folder=HERE):
    os.makedirs(folder, exist_ok=True)
    for stem, item, count, fn in TABLES:
        lines = ['<?xml version="1.0" encoding="utf-8"?>',
                 "<!-- Generated by generate.py; edit the formulas there, not this file. -->",
                 "<UnitSet>", "<Unit>"]
        for row in rows_of(fn, count):
            for k, v in row.items():
                if isinstance(v, int) and not (-INT64_MAX - 1 <= v <= INT64_MAX):
                    raise SystemExit(f"{stem}: {k}={v} does not fit 64 bits")
            cells = "".join(f"<{k}>{v}</{k}>" for k, v in row.items())
            lines.append(f"<{item}>{cells}</{item}>")
        lines += ["</Unit>", "</UnitSet>", ""]
        with open(os.path.join(folder, stem + ".xml"), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines))


# ---------------------------------------------------------------- the bot
class Bot:
    """A player who holds the screen without pause: the simulator's `greedy` player.

    It farms the monster that pays the most gold (promotion points in the machine dungeon)
    per second, buys the reinforcement run or rank with the most expected damage per gold
    (saving for it unless something it can pay now adds GOOD_ENOUGH of that), fights every
    boss it can beat in FIGHT_MARGIN of BOSS_FIGHT seconds as soon as the cool-down
    allows, draws a helmet with every ticket and wears the best one, and levels the
    cheapest pet. From LV.MAX with the 30th boss beaten it farms promotion points in the
    machine dungeon and goes back to the normal dungeon only for the gold of a rank; a
    switch keeps it in the new dungeon SWITCH_COOLDOWN seconds. The helmet draw takes the
    expected path, not a random one: the simulator's seeds spread about ten minutes
    either side of it by LV.MAX.
    """

    def __init__(self):
        self.t = 0.0
        self.gold = 0
        self.exp = 0
        self.lv = 0
        self.inc = self.pro = self.per = 0
        self.boss = 0
        self.boss2 = 0
        self.rank = 0
        self.points = 0
        self.goldiron = 0
        self.pets = [0, 0, 0]
        self.helmets = [0] * 26
        self.tickets = 0
        self.boss_ready = 0.0
        self.boss2_ready = 0.0
        self.draw_index = 0
        self.monster = 0
        self.reinforce = rows_of(reinforce_row, REINFORCE_ROWS)
        self.monsters = rows_of(monster_row, MONSTER_ROWS)
        self.monsters2 = rows_of(monster2_row, MONSTER2_ROWS)
        self.bosses = rows_of(boss_row, BOSS_ROWS)
        self.bosses2 = rows_of(boss2_row, BOSS2_ROWS)
        self.pet = rows_of(pet_row, PET_ROWS)
        self.shares = [critical_share(float(r["percent"])) for r in self.reinforce]
        self.events = []
        self.fights = []  # (kind, index, hit points, inc, pro, per, rank, pet 1, machine bosses)
        self.plan_key = None
        self.plan = []

    # -- damage
    def hit(self):
        return self.hit_at(self.inc, self.pro, self.per, self.rank, self.pets[0], self.boss2)

    def hit_at(self, inc, pro, per, rank, pet1, boss2):
        """Expected damage of one hit with these levels."""
        base = self.reinforce[inc]["increase"] + rank * RANK_DAMAGE
        base += round(self.pet[pet1]["pat1"] * 0.01 * base)
        d = base * BOOST
        bonus = (float(self.reinforce[pro]["probability"]) + 100 * boss2) / 100
        return d * (1 + self.shares[per] * bonus)

    def note_fight(self, kind, index, hp):
        self.fights.append((kind, index, hp, self.inc, self.pro, self.per, self.rank,
                            self.pets[0], self.boss2))

    def gold_bonus(self):
        worn = max((h for h in range(1, 26) if self.helmets[h]), default=0)
        base = 0 if worn == 0 else 100 * ((worn - 1) // 5 + 1)
        sets = 0
        for s in range(5):
            if all(self.helmets[1 + 5 * s + k] for k in range(5)):
                sets = 500 * (s + 1)
        return base + sets

    # -- actions
    def note(self, what):
        self.events.append((self.t, what))

    def price(self, level):
        return max(1, self.reinforce[level + 1]["gold"])

    def rank_ready(self):
        return self.rank < PROMOTION_ROWS and self.points >= promotion_need(self.rank)

    def options(self):
        """(damage per gold of a run, track bought first, its price) for every run of up
        to LOOKAHEAD levels of one track and of both critical tracks together (one level
        of a critical track alone can add nothing), and for a rank once its points are
        full."""
        ready = self.rank_ready()
        key = (self.inc, self.pro, self.per, self.rank, self.pets[0], self.boss2, ready)
        if key == self.plan_key:
            return self.plan
        self.plan_key = key
        top = REINFORCE_ROWS - 1
        levels = {"inc": self.inc, "pro": self.pro, "per": self.per}
        rest = (self.rank, self.pets[0], self.boss2)
        now = self.hit()
        plan = []

        def weigh(steps, next_track, label):
            """Every purchase of a run of `steps` levels, as bought at `label`'s price now."""
            at = dict(levels)
            cost = 0
            for _ in range(steps):
                track = next_track(at)
                if at[track] >= top:
                    break
                cost += self.price(at[track])
                at[track] += 1
                gain = self.hit_at(at["inc"], at["pro"], at["per"], *rest) - now
                if gain > 0:
                    plan.append((gain / cost, label, self.price(levels[label])))

        for track in ("inc", "pro", "per"):
            weigh(LOOKAHEAD, lambda at, t=track: t, track)
        both = lambda at: "pro" if at["pro"] <= at["per"] else "per"
        weigh(2 * LOOKAHEAD, both, both(levels))
        if ready:
            gain = self.hit_at(self.inc, self.pro, self.per, self.rank + 1, *rest[1:]) - now
            plan.append((gain / PROMOTION_GOLD, "rank", PROMOTION_GOLD))
        self.plan = plan
        return plan

    def buy(self):
        """Spends the gold as the simulator's greedy player does: the best run if it can
        pay its first purchase, else one it can pay that adds GOOD_ENOUGH of the best per
        gold, else it saves."""
        while True:
            plan = self.options()
            if not plan:
                return
            best = max(plan)
            if best[2] > self.gold:
                payable = [o for o in plan
                           if o[2] <= self.gold and o[0] >= GOOD_ENOUGH * best[0]]
                if not payable:
                    return
                best = max(payable)
            _, track, price = best
            self.gold -= price
            if track == "rank":
                self.rank += 1
                self.points = 0
                if self.rank in (1, 2, 5, 10, 25, 50, 75, 100, PROMOTION_ROWS):
                    self.note(f"promotion rank {self.rank}; pets {self.pets}")
            else:
                setattr(self, track, getattr(self, track) + 1)

    def draw(self):
        # The game's draw is random; the bot takes the expected path: grades in their
        # long-run proportions, helmets within a grade in turn.
        pattern = [0] * 76 + [1] * 15 + [2] * 6 + [3] * 3 + [4]
        while self.tickets > 0:
            self.tickets -= 1
            grade = pattern[(self.draw_index * 37) % 101]
            self.draw_index += 1
            h = 1 + 5 * grade + (self.draw_index // 7) % 5
            if self.helmets[h]:
                self.gold += 1_000_000 * (grade + 1)
            else:
                self.helmets[h] = 1

    def buy_pets(self):
        while True:
            choices = sorted(range(3), key=lambda k: self.pets[k])
            bought = False
            for k in choices:
                lv = self.pets[k]
                if lv < PET_ROWS - 1 and self.goldiron >= self.pet[lv]["goldiron"]:
                    self.goldiron -= self.pet[lv]["goldiron"]
                    self.pets[k] += 1
                    bought = True
                    break
            if not bought:
                return

    def kill_time(self, hp):
        return math.ceil(hp / self.hit()) / HITS_PER_SECOND + RESPAWN

    def farm_normal(self, seconds):
        """Farm the normal monster that pays the most gold per second for `seconds`."""
        end = self.t + seconds
        while self.t < end:
            bonus = self.gold_bonus()
            best = None
            for m, row in enumerate(self.monsters):
                kt = self.kill_time(row["hp"])
                rate = row["gold"] / kt
                if best is None or rate > best[0]:
                    best = (rate, m, kt)
            _, m, kt = best
            row = self.monsters[m]
            gold = (row["gold"] + math.ceil(bonus * 0.01 * row["gold"])) * BOOST
            kills = max(1, int(min(end - self.t, 5.0) / kt))
            self.t += kills * kt
            self.gold += kills * gold + int(kills * kt) * self.pet[self.pets[2]]["pat3"]
            self.monster = m
            for _ in range(kills):
                self.gain_exp(row["exp"] * BOOST)
            self.buy()
            self.try_boss()

    def need(self):
        return level_need(self.lv) if self.lv < LEVEL_TOP else 0

    def gain_exp(self, e):
        if self.lv >= LEVEL_TOP:
            return
        n = level_need(self.lv)
        if self.exp + e < n:
            self.exp += e
        else:
            self.exp += e - n
            self.lv += 1
            if self.lv % 5 == 0 or self.lv == 1:
                self.note(f"level {self.lv + 1 if self.lv < 50 else 'MAX'} (monster row {self.monster})")

    def fight(self, kind, index, hp):
        """Fights the boss if the expected damage wins in time; True when it did."""
        fight = math.ceil(hp / self.hit()) / HITS_PER_SECOND
        if fight > BOSS_FIGHT * FIGHT_MARGIN:
            return False
        self.note_fight(kind, index, hp)
        self.t += fight + SCENE_CHANGE
        if kind == "normal" and index + 1 in (1, 5, 10, 15, 20, 25, 30) or kind == "machine":
            self.note(f"{kind} boss {index + 1} beaten in {fight:.1f} s")
        return True

    def try_boss(self):
        if self.boss < BOSS_ROWS and self.t >= self.boss_ready:
            if self.fight("normal", self.boss, self.bosses[self.boss]["hp"]):
                self.boss += 1
                self.tickets += self.boss
                self.draw()
                self.boss_ready = self.t + BOSS_COOLDOWN

    def try_boss2(self):
        if self.boss2 < BOSS2_ROWS and self.t >= self.boss2_ready:
            if self.fight("machine", self.boss2, self.bosses2[self.boss2]["hp"]):
                self.boss2 += 1
                self.boss2_ready = self.t + BOSS_COOLDOWN

    def farm_machine(self, seconds, stay=0.0):
        """Farm the machine monster that pays the most points per second for `seconds`,
        or until the points are full once `stay` seconds have passed."""
        start = self.t
        end = self.t + seconds
        while self.t < end:
            best = None
            for m, row in enumerate(self.monsters2):
                kt = self.kill_time(row["hp"])
                rate = row["exp"] / kt
                if best is None or rate > best[0]:
                    best = (rate, m, kt, row["exp"])
            _, m, kt, e = best
            kills = max(1, int(min(end - self.t, 5.0) / kt))
            self.t += kills * kt
            self.goldiron += kills * GOLDIRON_CHANCE
            self.gold += int(kills * kt) * self.pet[self.pets[2]]["pat3"]
            e += round(self.pet[self.pets[1]]["pat2"] * 0.01 * e)
            if self.rank < PROMOTION_ROWS:
                need = promotion_need(self.rank)
                self.points = min(need, self.points + kills * e)
            self.buy_pets_whole()
            self.buy()
            self.try_boss2()
            if self.rank_ready() and self.t - start >= stay:
                return

    def buy_pets_whole(self):
        self.goldiron_whole = int(self.goldiron)
        spare = self.goldiron - self.goldiron_whole
        self.goldiron = self.goldiron_whole
        self.buy_pets()
        self.goldiron += spare

    def run(self, hours):
        limit = hours * 3600
        # A first kill, measured on its own.
        first = self.kill_time(self.monsters[0]["hp"]) - RESPAWN
        self.note(f"first kill after {first:.1f} s of holding")
        while self.t < limit and (self.lv < LEVEL_TOP or self.boss < BOSS_ROWS):
            self.farm_normal(30)
        self.note(f"ready for promotions: inc {self.inc} pro {self.pro} per {self.per}, "
                  f"gold {self.gold:,}")
        while self.t < limit and self.rank < PROMOTION_ROWS:
            # To the machine dungeon for points (a rank is bought there when it is the best
            # buy and the gold is at hand), back to the normal one for the gold of a rank.
            self.t += SCENE_CHANGE
            self.farm_machine(limit - self.t, stay=SWITCH_COOLDOWN)
            if self.rank_ready():
                self.t += SCENE_CHANGE
                start = self.t
                while self.t < limit and (self.rank_ready() or self.t - start < SWITCH_COOLDOWN):
                    self.farm_normal(5)
        return self.events


def simulate(hours=60):
    bot = Bot()
    for t, what in bot.run(hours):
        h, rest = divmod(int(t), 3600)
        m, s = divmod(rest, 60)
        print(f"{h:3d}:{m:02d}:{s:02d}  {what}")


def fights(hours=12):
    """Seconds each boss takes at the route's reinforcement levels and 10, 20, 30 levels
    behind on each of the three tracks: the fight length of the boss scene is chosen so
    the route wins and a player far behind does not."""
    bot = Bot()
    bot.run(hours)
    print("boss          route   -10   -20   -30  half  (seconds at 10 hits a second)")
    for kind, index, hp, inc, pro, per, rank, pet1, boss2 in bot.fights:
        row = []
        for behind in (0, 10, 20, 30):
            lv = [max(0, x - behind) for x in (inc, pro, per)]
            row.append(math.ceil(hp / bot.hit_at(*lv, rank, pet1, boss2)) / HITS_PER_SECOND)
        row.append(2 * row[0])  # half the route's damage
        print(f"{kind:7s} {index + 1:2d}  " + "".join(f"{t:6.1f}" for t in row))


if __name__ == "__main__":
    if "--simulate" in sys.argv:
        simulate()
    elif "--fights" in sys.argv:
        fights()
    elif "--rules" in sys.argv:
        for name, value in sorted(RULES.items()):
            print(name, value)
    elif "--out" in sys.argv and sys.argv.index("--out") + 1 < len(sys.argv):
        write_tables(sys.argv[sys.argv.index("--out") + 1])
    else:
        write_tables()
