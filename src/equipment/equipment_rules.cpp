/*
 * Looks up draw grades in kGrades and decides from the record which items are owned.
 */
#include "equipment/equipment_rules.h"

namespace gi::equipment {

const HelmetGrade& gradeForRoll(int roll) {
  // Relies on rollHi rising down the table: roll 7 passes 0 and 3, then stops at 9, unique.
  for (const HelmetGrade& g : kGrades)
    if (roll <= g.rollHi) return g;
  return kGrades.back();
}

const HelmetGrade& gradeOfHelmet(int32_t n) {
  for (const HelmetGrade& g : kGrades)
    if (n >= g.first) return g;
  return kGrades.back();
}

bool helmetOwned(const userInfo& u, int32_t n) {
  if (n < 1 || n > kHelmetCount) return false;
  return u.Helmet[size_t(n)] != 0;
}

bool weaponAvailable(const userInfo& u, int32_t n) { return n >= 1 && u.userLv >= n; }
bool capeAvailable(const userInfo& u, int32_t n) { return n >= 1 && u.BossLv2 >= n; }

}  // namespace gi::equipment
