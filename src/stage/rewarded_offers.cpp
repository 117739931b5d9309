/*
 * Pays a finished offer with saturating adds, then starts its cool-down through the offer's member
 * pointer. The range check guards that index.
 */
#include "stage/rewarded_offers.h"

#include "state/saturating.h"

namespace gi {

bool grantOffer(userInfo& u, int32_t adsType) {
  if (adsType < 0 || adsType >= int32_t(kOffers.size())) return false;
  if (adsType == 0) u.goldiron = addSat<int64_t>(u.goldiron, 100);
  if (adsType == 1) u.ticket = addSat<int32_t>(u.ticket, 1);
  u.*kOffers[size_t(adsType)].coolDown = kOfferCoolDown;
  return true;
}

}  // namespace gi
