#pragma once
// What the equipment panel needs of the stage it sits on: the equipment pictures kept in
// step with the record, the status labels, and the flag that holds the back key while a
// draw runs. The field scene gives the panel an implementation over its controller, so
// this layer does not depend on the field controller's.
namespace gi {

class ItemStage {
 public:
  virtual ~ItemStage() = default;
  virtual void helmetUIPick() = 0;  // the stage's helmet picture and the avatar's skin; saves
  virtual void WeaponUI() = 0;      // the avatar's weapon; saves
  virtual void CapeUI() = 0;        // the avatar's cape; saves
  virtual void userStatus() = 0;    // the status labels
  virtual void setPull(bool drawing) = 0;
};

}  // namespace gi
