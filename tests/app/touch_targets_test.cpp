// Every control of every scene and panel is a thumb's size to touch: on a 412-pixel-wide
// phone the 720-pixel canvas is shown at 0.572, so 48 CSS pixels are 84 canvas pixels.
// Played through the automation contract: `tree` lists the nodes, `ui` gives each
// control's hit box, and `hit X Y` tells which control a touch at a canvas pixel presses.
// A control a finger can reach (a touch on its middle presses it) must own a whole
// 84x84 square of its hit box, its neighbours and what lies over it counted.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "param_names.h"
#include "run_game.h"

namespace gi::testing {
namespace {

namespace fs = std::filesystem;

constexpr float kThumb = 84;  // canvas pixels
// A divisor of kThumb, so that 84 / 6 = 14 neighbouring touches cover exactly one thumb's width. A
// smaller step finds narrower intrusions but multiplies the touches sent to the game.
constexpr int kStep = 6;      // between the touches tried across a hit box
const std::string kE = "Canvas/EquipmentPanel";

// The start of most scripts below. These strings are joined while the file's globals are
// initialised, from top to bottom, so each has to be defined above the ones that use it and above
// kScreens.
const std::string kPlaying = "until Game\ntap Canvas/Tutorial/Close\nframes 5\n";
// Beaten the normal bosses, then in the machine dungeon: its stage starts afresh.
const std::string kMachine =
    kPlaying + "set BossLv 30\ntap Canvas/Side/MachineDungeon\nseconds 3\nuntil Game\nframes 5\n";
// The values are set before the dungeon is entered, so the stage that starts there already finds
// them.
const std::string kPromotion =
    kPlaying + "set userLv 50\nset promotionexp 1073741824\nset gold 99999999999\n" +
    "set BossLv 30\ntap Canvas/Side/MachineDungeon\nseconds 3\nuntil Game\nframes 5\n";
const std::string kEquipment = kPlaying + "tap Canvas/Menu/EquipmentButton\nframes 30\n";
const std::string kSettings = kPlaying + "tap Canvas/Menu/SettingsButton\nframes 30\n";
const std::string kRecords = kSettings + "tap Canvas/SettingsPanel/Records\nframes 30\n";
const std::string kStrong = "set _inc 400\n";  // beats the first boss of either kind in time

// One parameter of the test. Its script has to lead all the way from a new game to the screen, as
// nothing is carried over from another entry.
struct Screen {
  const char* name;
  std::string script;  // brings the game there
  std::vector<std::string> shows;  // controls that must be among those checked
};
// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of Screen.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

// The listed controls are not the only ones checked: every active control with a hit box is. They
// prove that the script arrived, since a tap that missed would otherwise leave the test measuring
// the screen before it. A new screen needs at least one control that the screen before it does not
// offer.
const Screen kScreens[] = {
    {"SignInFailed", "service signin fail\nframes 120\n", {"Canvas/FailPanel/ExitButton"}},
    {"Tutorial", "until Game\nframes 5\n", {"Canvas/Tutorial/Close"}},
    {"FieldStage", kPlaying,
     {"Canvas/AttackArea", "Canvas/MonsterLevel/Down", "Canvas/MonsterLevel/Up",
      "Canvas/Side/BossButton", "Canvas/Side/MachineDungeon", "Canvas/Offers/Offer0",
      "Canvas/Offers/Offer3", "Canvas/Menu/ReinforceButton", "Canvas/Menu/SettingsButton"}},
    {"MachineDungeon", kMachine, {"Canvas/Side/BossButton2", "Canvas/Side/NormalDungeon"}},
    {"PromotionReady", kPromotion, {"Canvas/Menu/PromotionButton", "Canvas/Menu/PetButton"}},
    {"PromotionPanel", kPromotion + "tap Canvas/Menu/PromotionButton\nframes 30\n",
     {"Canvas/promotionPanel/Buy", "Canvas/promotionPanel/Close"}},
    {"ReinforcePanel", kPlaying + "tap Canvas/Menu/ReinforceButton\nframes 30\n",
     {"Canvas/ReinforcePanel/Buy0", "Canvas/ReinforcePanel/Buy2", "Canvas/ReinforcePanel/Close"}},
    {"PetPanel", kPlaying + "tap Canvas/Menu/PetButton\nframes 30\n",
     {"Canvas/PatPanel/Buy0", "Canvas/PatPanel/Buy2", "Canvas/PatPanel/Close"}},
    {"HelmetPage", kPlaying + "set Helmet[2] 1\ntap Canvas/Menu/EquipmentButton\nframes 30\ntap " + kE +
                       "/HelmetPage/HelmetForm/Helmet2\nframes 5\n",
     {kE + "/Tabs/HelmetTab", kE + "/Tabs/DrawTab", kE + "/SetButton", kE + "/Close",
      kE + "/HelmetPage/HelmetForm/Helmet1", kE + "/HelmetPage/HelmetForm/Helmet2/Wear"}},
    {"WeaponPage", kPlaying + "set userLv 5\ntap Canvas/Menu/EquipmentButton\nframes 30\ntap " + kE +
                       "/Tabs/WeaponTab\nframes 5\ntap " + kE + "/WeaponPage/WeaponForm/Weapon3\nframes 5\n",
     {kE + "/WeaponPage/WeaponForm/Weapon1", kE + "/WeaponPage/WeaponForm/Weapon3/Wear"}},
    {"CapePage", kPlaying + "set BossLv2 3\nset wearCape 1\ntap Canvas/Menu/EquipmentButton\nframes 30\ntap " +
                     kE + "/Tabs/CapeTab\nframes 5\ntap " + kE + "/CapePage/CapeForm/Cape2\nframes 5\n",
     {kE + "/CapePage/CapeForm/Cape1/TakeOff", kE + "/CapePage/CapeForm/Cape2/Wear",
      kE + "/CapePage/CapeForm/Cape10"}},
    {"DrawPage", kPlaying + "set ticket 3\ntap Canvas/Menu/EquipmentButton\nframes 30\ntap " + kE +
                     "/Tabs/DrawTab\nframes 5\n",
     {kE + "/DrawPage/Controls/Draw"}},
    {"DrawResult", kPlaying + "set ticket 3\ntap Canvas/Menu/EquipmentButton\nframes 30\ntap " + kE +
                       "/Tabs/DrawTab\nframes 5\ntap " + kE + "/DrawPage/Controls/Draw\nseconds 4\n",
     {kE + "/Pull/Result/Ok"}},
    {"SetPage", kEquipment + "tap " + kE + "/SetButton\nframes 5\n", {kE + "/Tabs/CapeTab"}},
    {"InformationPanel", kPlaying + "tap Canvas/Menu/InformationButton\nframes 30\n",
     {"Canvas/InformationPanel/Close"}},
    {"SettingsPanel", kSettings,
     {"Canvas/SettingsPanel/Music", "Canvas/SettingsPanel/Sound", "Canvas/SettingsPanel/StickyHold",
      "Canvas/SettingsPanel/ReducedMotion", "Canvas/SettingsPanel/LargeText",
      "Canvas/SettingsPanel/Homepage", "Canvas/SettingsPanel/Privacy", "Canvas/SettingsPanel/Cloud",
      "Canvas/SettingsPanel/Records", "Canvas/SettingsPanel/Close"}},
    {"CloudPanel", kSettings + "tap Canvas/SettingsPanel/Cloud\nframes 30\n",
     {"Canvas/CloudPanel/Save", "Canvas/CloudPanel/Load", "Canvas/CloudPanel/Close"}},
    {"CloudSaved", kSettings + "tap Canvas/SettingsPanel/Cloud\nframes 30\ntap Canvas/CloudPanel/Save\nseconds 3\n",
     {"Canvas/SavePanel/Close"}},
    {"CloudFailed",
     "service cloud fail\n" + kSettings + "tap Canvas/SettingsPanel/Cloud\nframes 30\ntap Canvas/CloudPanel/Load\nseconds 3\n",
     {"Canvas/CloudFailPanel/Close"}},
    {"RecordPanel", kRecords,
     {"Canvas/RecordPanel/Copy", "Canvas/RecordPanel/Paste", "Canvas/RecordPanel/Backups/Row0/Restore",
      "Canvas/RecordPanel/Close"}},
    {"RecordQuestion", kRecords + "tap Canvas/RecordPanel/Backups/Row0/Restore\nframes 30\n",
     {"Canvas/RecordQuestion/Yes", "Canvas/RecordQuestion/No"}},
    {"Notice",  // the cloud copy loaded over the record
     kSettings + "tap Canvas/SettingsPanel/Cloud\nframes 30\ntap Canvas/CloudPanel/Save\nseconds 3\n" +
         "tap Canvas/SavePanel/Close\nframes 10\ntap Canvas/Menu/SettingsButton\nframes 30\n" +
         "tap Canvas/SettingsPanel/Cloud\nframes 30\ntap Canvas/CloudPanel/Load\nseconds 3\nuntil Game\nframes 5\n",
     {"Canvas/NoticePanel/Close"}},
    {"ExitQuestion", kPlaying + "key back\nframes 30\n", {"Canvas/ExitPanel/Yes", "Canvas/ExitPanel/No"}},
    {"OfferLocked", kPlaying + "tap Canvas/Side/MachineDungeon\nframes 30\n", {"Canvas/AdsResultPanel/Close"}},
    {"ServiceScreen", kPlaying + "tap Canvas/Menu/AchievementButton\nframes 30\n",
     {"ServiceOverlay/Panel/CloseButton"}},
    {"VideoPlaying", kPlaying + "tap Canvas/Offers/Offer0\nframes 30\n", {"VideoOverlay/Skip"}},
    {"KeyboardHelp", kPlaying + "key f1\nframes 5\n", {"HelpOverlay"}},
    {"BossFight", kPlaying + "tap Canvas/Side/BossButton\nuntil Boss\nframes 30\n",
     {"Canvas/AttackArea", "Canvas/Side/LeaveButton"}},
    {"GiveUpQuestion", kPlaying + "tap Canvas/Side/BossButton\nuntil Boss\nframes 30\ntap Canvas/Side/LeaveButton\nframes 30\n",
     {"Canvas/GiveUpPanel/Yes", "Canvas/GiveUpPanel/No"}},
    {"BossTimedOut", kPlaying + "tap Canvas/Side/BossButton\nuntil Boss\nseconds 42\n", {"Canvas/FailPanel/Leave"}},
    {"BossCleared",
     kPlaying + kStrong + "tap Canvas/Side/BossButton\nuntil Boss\ndown Canvas/AttackArea\nseconds 10\nup Canvas/AttackArea\nframes 30\n",
     {"Canvas/ClearPanel/Leave"}},
    {"MachineBossFight", kMachine + "tap Canvas/Side/BossButton2\nuntil Boss\nframes 30\n",
     {"Canvas/Side/LeaveButton2"}},
    {"MachineBossCleared",
     kMachine + "set _inc 5000\ntap Canvas/Side/BossButton2\nuntil Boss\ndown Canvas/AttackArea\nseconds 20\nup Canvas/AttackArea\nframes 30\n",
     {"Canvas/CapePanel/Leave"}},
};

// The path identifies the control: the game's answer to a touch is compared with it as text.
struct Control {
  std::string path;
  float x, y, w, h;  // hit box: canvas pixels from the top-left
};

// The newline that ends the output adds no empty line, but blank lines inside it are kept, so
// callers have to skip them.
std::vector<std::string> linesOf(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Each test plays its screen three times: to list the nodes, to ask for their hit boxes, and to
// touch them. Boxes from the second run are used in the third, so the script must lead to the same
// layout every time.
class TouchTargets : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override { dir_ = makeTempDir("gi-touch"); }
  void TearDown() override { fs::remove_all(dir_); }

  // The screen's script, then `more`; the lines printed. Every run starts afresh.
  std::vector<std::string> play(const std::string& more) {
    // The game keeps its record in this folder. Left there, the values set by the previous run
    // would be loaded by the next one, and the script would start from another state, for example
    // with the tutorial already closed.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    RunResult r = runGame(dir_, GetParam().script + more);
    // An ASSERT cannot be used in a function that returns a value, so after a failed run the lines
    // it did print are still returned.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return linesOf(r.out);
  }
  // The controls shown, with their hit boxes.
  std::vector<Control> controls() {
    // The paths have to be known before they can be asked about, which takes one run for the tree
    // and another for the boxes.
    std::string uis;
    // Lines that open with a brace are JSON answers, not node paths.
    for (const std::string& l : play("tree\n"))
      if (!l.empty() && l[0] != '{') uis += "ui " + l + "\n";
    std::vector<Control> out;
    for (const std::string& l : play(uis)) {
      rapidjson::Document d;
      d.Parse(l.c_str());
      // The order matters: RapidJSON may only be asked for a member of an object, and only for one
      // that exists. Nodes without a hit box are no controls, and inactive ones are not on the
      // screen.
      if (d.HasParseError() || !d.IsObject() || !d.HasMember("hit") || !d["active"].GetBool()) continue;
      const auto& h = d["hit"];
      out.push_back({d["path"].GetString(), h[0].GetFloat(), h[1].GetFloat(), h[2].GetFloat(),
                     h[3].GetFloat()});
    }
    return out;
  }
  std::string dir_;
};

// A box may reach past the canvas, so the point is moved to the nearest edge: x = -9 is sent as 0.
// Each planned touch still produces one command, which the counting of the answers relies on.
std::string hitAt(float x, float y) {
  std::ostringstream s;
  s << "hit " << std::clamp(x, 0.f, 720.f) << ' ' << std::clamp(y, 0.f, 1280.f) << '\n';
  return s.str();
}

// Gives the path of the control pressed, "-" when the touch presses none, and "?" when the line
// cannot be read. Neither mark equals a path, so both count as a touch the control does not own.
std::string controlOf(const std::string& hitLine) {
  rapidjson::Document d;
  d.Parse(hitLine.c_str());
  if (d.HasParseError() || !d.IsObject() || !d.HasMember("control")) return "?";
  return d["control"].IsString() ? d["control"].GetString() : "-";
}

// All touches are planned first and sent in a single run, as starting the game for each would
// replay the whole script. The answers carry no control's name to sort them by, only their order,
// so the second loop walks the controls and grids exactly as the first one did.
TEST_P(TouchTargets, EveryReachableControlOwnsAThumbsSquare) {
  const std::vector<Control> shown = controls();
  ASSERT_FALSE(shown.empty());
  // One run: each control's middle, then a grid over its hit box.
  struct Grid {
    // The number of touches across and down one hit box, kept so that the answers can be cut up
    // again.
    int cols, rows;
  };
  std::string touches;
  std::vector<Grid> grids;
  for (const Control& c : shown) {
    touches += hitAt(c.x + c.w / 2, c.y + c.h / 2);
    // Division rounds down: a box 100 wide gets 16 columns, and its last 4 pixels are not tried. A
    // box under 6 pixels in either direction gets no grid, only the touch on its middle.
    Grid g{int(c.w) / kStep, int(c.h) / kStep};
    grids.push_back(g);
    // Row by row, each touch in the middle of its 6-pixel cell: 3, 9, 15 and so on from the box's
    // corner. The index into mine further down depends on this order.
    for (int j = 0; j < g.rows; ++j)
      for (int i = 0; i < g.cols; ++i)
        touches += hitAt(c.x + kStep / 2.f + float(kStep * i), c.y + kStep / 2.f + float(kStep * j));
  }
  std::vector<std::string> answers;
  // The script may print lines of its own before the touches, so only answers to hit are kept.
  for (const std::string& l : play(touches))
    if (l.rfind("{\"point\"", 0) == 0) answers.push_back(controlOf(l));
  // The next answer to read. For each control it moves on by one for the middle and by cols * rows
  // for the grid.
  size_t k = 0;
  std::vector<std::string> checked;
  const int need = int(kThumb) / kStep;
  for (size_t n = 0; n < shown.size(); ++n) {
    const Control& c = shown[n];
    const Grid& g = grids[n];
    ASSERT_LT(k, answers.size());
    // The middle alone decides whether a finger can get at the control; the grid then decides
    // whether it has room enough.
    const bool reachable = answers[k++] == c.path;
    // One flag per grid cell, in the order the touches were sent: whether that touch pressed this
    // control.
    std::vector<char> mine(size_t(g.cols) * size_t(g.rows));
    std::vector<std::string> others;
    for (size_t i = 0; i < mine.size(); ++i, ++k) {
      ASSERT_LT(k, answers.size());
      mine[i] = answers[k] == c.path;
      // Each other taker is noted once, for the failure message.
      if (!mine[i] && std::find(others.begin(), others.end(), answers[k]) == others.end())
        others.push_back(answers[k]);
    }
    // This comes after the grid's answers have been read, not before: skipping them would shift
    // every later control onto its neighbour's answers.
    if (!reachable) continue;  // covered (a panel over it): a finger cannot press it now
    checked.push_back(c.path);
    // The equipment panel's scroll views cut the boxes of slots partly scrolled out.
    const bool scrolled = c.path.find("Page/") != std::string::npos &&
                          (c.path.find("/HelmetPage/") != std::string::npos ||
                           c.path.find("/WeaponPage/") != std::string::npos);
    // A smaller box cannot hold the square, so the search is left out. That is accepted only for
    // the helmet and weapon pages; a cape's slot, for instance, has to be full size.
    if (c.w < kThumb || c.h < kThumb) {
      EXPECT_TRUE(scrolled) << c.path << ": hit box " << c.w << "x" << c.h;
      continue;
    }
    // Slides a window of 14 by 14 cells over the grid until one lies wholly on this control. A box
    // of 100x90 has 16 columns and 15 rows, so 3 * 2 = 6 positions are tried. A box of exactly
    // 84x84 has one, and a single touch lost to a neighbour fails it.
    bool square = false;
    for (int j = 0; j + need <= g.rows && !square; ++j)
      for (int i = 0; i + need <= g.cols && !square; ++i) {
        bool all = true;
        // The window's cell (a, b) is looked up at row j + b, column i + a; both loops stop at the
        // first cell that belongs to something else.
        for (int b = 0; b < need && all; ++b)
          for (int a = 0; a < need && all; ++a) all = mine[size_t(j + b) * size_t(g.cols) + size_t(i + a)] != 0;
        square = all;
      }
    // These were met anywhere in the hit box, not just in the window that came closest. A "-"
    // among them means that some touches pressed nothing.
    std::string takers;
    for (const std::string& o : others) takers += " " + o;
    EXPECT_TRUE(square) << c.path << " (hit box " << c.w << "x" << c.h
                        << ") owns no 84x84 square; touches there go to" << takers;
  }
  // Compared with the reachable controls only, so a listed control that is shown but covered fails
  // here instead of being passed over.
  for (const std::string& p : GetParam().shows)
    EXPECT_NE(std::find(checked.begin(), checked.end(), p), checked.end())
        << p << " is not among the reachable controls checked";
}

// The screen's name becomes the end of the test's name, so one screen can be run with a filter.
// GoogleTest wants these names unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Screens, TouchTargets, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gi::testing
