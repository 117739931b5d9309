#pragma once
// The field stage's record panel (copy and paste the record as text, the backups) and its
// question, built apart from the rest of scene "Game".
namespace gi {

class CsGameManager;
class Node;

// Builds Canvas/RecordPanel and Canvas/RecordQuestion, hidden, opened through the
// controller's panel stack; returns the record panel.
Node& buildRecordsPanel(Node& canvas, CsGameManager& gm);

}  // namespace gi
