#pragma once
// The level screen's three episode panels (easy, medium, hard: levels 1-5, 6-10, 11-15) and the
// list that leads to them. The medium panel opens once level 6 is unlocked, the hard one at 11.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class EpisodeManager : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> episodes;  // easy, medium, hard
  eng::Ref<eng::GameObject> episodeMenu;

  static void reflect(eng::TypeBuilder<EpisodeManager>& t);

  void ShowEasyEpisodes();
  void ShowMediumEpisodes();
  void ShowHardEpisodes();
  void BackButtonEasyEpisodes();
  void BackButtonMediumEpisodes();
  void BackButtonHardEpisodes();

  // The lowest highest-unlocked level that opens the medium and the hard panel.
  static constexpr int kMediumFrom = 6, kHardFrom = 11;

 private:
  void show(size_t which);
  void back(size_t which);
};
