#pragma once
// One digit wheel of the password pad: each tap rolls its digit on by one, from 9 back to 0.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Text;
}

class UpdateNumber : public eng::Component {
 public:
  eng::Ref<eng::Text> NumberText;
  eng::Ref<eng::GameObject> PassTutorial;

  static void reflect(eng::TypeBuilder<UpdateNumber>& t);
  void onActivate() override { show(); }

  void OnTap();
  int digit() const { return count_; }

 private:
  void show();
  int count_ = 0;
};
