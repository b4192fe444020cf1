#pragma once
// Asks the player, at the first start of the menu, three things in turn: whether anonymous play
// statistics may be sent, whether ads may be personalised, and whether they are 16 or older. Each
// answer is stored (through the preference manager); Open asks all three again (the privacy pop-up's
// button). Until the first is answered, and whenever it is "no", nothing is queued for sending; the
// ads hear the other two through AR_AdsInit::SetPrivacy, and a player under 16, or one who has not
// answered, gets nothing personalised.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class ConsentPanel : public eng::Component {
 public:
  eng::Ref<eng::GameObject> panel;              // the pop-up holding the questions
  eng::Ref<eng::GameObject> analyticsQuestion;  // one page per question, shown one after another
  eng::Ref<eng::GameObject> adsQuestion;
  eng::Ref<eng::GameObject> ageQuestion;

  static void reflect(eng::TypeBuilder<ConsentPanel>& t);
  void onFirstFrame() override;

  void Open();
  // Play statistics.
  void Agree();
  void Refuse();
  // Personalised ads.
  void AgreeAds();
  void RefuseAds();
  // Age.
  void ConfirmAdult();
  void ConfirmUnderAge();

  // Passes the stored answers on to the ads (unanswered counts as the cautious answer).
  static void ApplyStoredPrivacy();

 private:
  void showPage(const eng::Ref<eng::GameObject>& page);
  void close();
};
