#include "hints/hint_data.h"

void HintData::reflect(eng::TypeBuilder<HintData>& t) {
  t.field("Hint", &HintData::Hint)
      .field("IsRedirectionRequired", &HintData::IsRedirectionRequired)
      .field("RedirectPosition", &HintData::RedirectPosition);
}

GLOOM_COMPONENT(HintData, eng::Component);
