#pragma once
// The field stage's row of rewarded offers, built apart from the rest of scene "Game".
namespace gi {

class CsGameManager;
class Node;

// Builds Canvas/Offers (Offer0 ... Offer3, each with its label "Text") wired to the controller.
void buildOfferRow(Node& canvas, CsGameManager& gm);

}  // namespace gi
