#pragma once
// The exit panel's links: the store page, the second privacy page, and quitting the app.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class LinksScript : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Logo;

  static void reflect(eng::TypeBuilder<LinksScript>& t);
  void onActivate() override;
  void OpenRateUs();
  void PrivacyLinks();
  void q();
  void MoreGames();
};
