#include "game/links_script.h"

#include "engine/core/world.h"
#include "hud/page_links.h"
#include "hud/store_page.h"

GLOOM_COMPONENT(LinksScript, eng::Component);

void LinksScript::reflect(eng::TypeBuilder<LinksScript>& t) {
  t.field("Logo", &LinksScript::Logo)
      .method("OpenRateUs", &LinksScript::OpenRateUs)
      .method("PrivacyLinks", &LinksScript::PrivacyLinks)
      .method("q", &LinksScript::q)
      .method("MoreGames", &LinksScript::MoreGames);
}

void LinksScript::onActivate() {
  if (eng::GameObject* l = Logo.get()) l->setActive(true);
}

void LinksScript::OpenRateUs() { StorePage::open(); }
void LinksScript::PrivacyLinks() { PageLinks::open("privacyPolicy2"); }
void LinksScript::q() { world().requestQuit(); }
// The maker's catalogue has no page of its own yet: the button is there, and leads nowhere.
void LinksScript::MoreGames() {}
