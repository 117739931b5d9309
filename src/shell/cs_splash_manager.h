#pragma once
// The start scene's controller: tables, service set-up, sign-in, then the
// player record and the move to the field stage.
#include <memory>
#include <string>

#include "engine/component.h"

namespace gi {

class Node;
class TextLabel;

class CsSplashManager : public Component {
 public:
  Node* FailPanel = nullptr;  // shown when sign-in fails; hidden at start
  Node* intro = nullptr;      // the splash display; hidden until the record is ready
  // Shown instead of anything else when a packaged table cannot be read.
  Node* tableErrorPanel = nullptr;
  TextLabel* tableErrorText = nullptr;

  void _Splash();    // show intro, then load "Game"; also reached from record creation
  void LoadScene();  // the held-activation load of "Game", first wait 0.5 s
  void GameExit();   // leave the application through the OS bridge

 protected:
  void onFirstFrame() override;
  void onDestroyed() override;

 private:
  void Login();
  void LoginSuccess();
  void showTableError(const std::string& error);

  bool splashStarted_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace gi
