/*
 * Swaps the episode list for one of its panels and back, addressing panels by their place in
 * `episodes`. A Show method and its Back method pass the same index, so the order in the scene
 * data must stay easy, medium, hard.
 */
#include "game/episode_manager.h"

#include "engine/core/log.h"
#include "game/level_progress.h"

GLOOM_COMPONENT(EpisodeManager, eng::Component);

void EpisodeManager::reflect(eng::TypeBuilder<EpisodeManager>& t) {
  t.field("episodes", &EpisodeManager::episodes)
      .field("episodeMenu", &EpisodeManager::episodeMenu)
      .method("ShowEasyEpisodes", &EpisodeManager::ShowEasyEpisodes)
      .method("ShowMediumEpisodes", &EpisodeManager::ShowMediumEpisodes)
      .method("ShowHardEpisodes", &EpisodeManager::ShowHardEpisodes)
      .method("BackButtonEasyEpisodes", &EpisodeManager::BackButtonEasyEpisodes)
      .method("BackButtonMediumEpisodes", &EpisodeManager::BackButtonMediumEpisodes)
      .method("BackButtonHardEpisodes", &EpisodeManager::BackButtonHardEpisodes);
}

void EpisodeManager::show(size_t which) {
  // Checked before anything changes, so a short list leaves the menu on screen.
  if (which >= episodes.size()) {
    eng::log::error("EpisodeManager on \"" + gameObject().name() + "\": no episode panel " + std::to_string(which) +
                    " (it has " + std::to_string(episodes.size()) + ")");
    return;
  }
  for (size_t i = 0; i < episodes.size(); ++i)
    if (eng::GameObject* p = episodes[i].get()) p->setActive(i == which);
  if (eng::GameObject* m = episodeMenu.get()) m->setActive(false);
}

void EpisodeManager::back(size_t which) {
  // A missing panel is no error here: the menu must come back regardless.
  if (which < episodes.size())
    if (eng::GameObject* p = episodes[which].get()) p->setActive(false);
  if (eng::GameObject* m = episodeMenu.get()) m->setActive(true);
}

void EpisodeManager::ShowEasyEpisodes() { show(0); }
void EpisodeManager::ShowMediumEpisodes() {
  // Below the threshold a press does nothing: with level 5 unlocked, 5 >= 6 fails and the list
  // stays up.
  if (LevelProgress::unlockedLevel() >= kMediumFrom) show(1);
}
void EpisodeManager::ShowHardEpisodes() {
  if (LevelProgress::unlockedLevel() >= kHardFrom) show(2);
}
void EpisodeManager::BackButtonEasyEpisodes() { back(0); }
void EpisodeManager::BackButtonMediumEpisodes() { back(1); }
void EpisodeManager::BackButtonHardEpisodes() { back(2); }
