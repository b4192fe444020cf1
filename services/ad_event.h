/*
 * Names the outcomes of a rewarded video and turns each into its text for log lines.
 */
#pragma once
// What the advertising provider reports about a rewarded video, with the values its callback uses.

#include <string>

enum class AdEvent : int {
  AdEventLoadFail = -1,
  AdEventClose = 0,
  AdEventFinish = 1,
  AdEventClick = 2,
  AdEventLoaded = 3,
  AdEventShowSuccess = 4,
  AdEventShowFail = 5,
  AdEventPurchase = 6,
};

inline const char* adEventName(AdEvent e) {
  switch (e) {
    case AdEvent::AdEventLoadFail: return "AdEventLoadFail";
    case AdEvent::AdEventClose: return "AdEventClose";
    case AdEvent::AdEventFinish: return "AdEventFinish";
    case AdEvent::AdEventClick: return "AdEventClick";
    case AdEvent::AdEventLoaded: return "AdEventLoaded";
    case AdEvent::AdEventShowSuccess: return "AdEventShowSuccess";
    case AdEvent::AdEventShowFail: return "AdEventShowFail";
    case AdEvent::AdEventPurchase: return "AdEventPurchase";
  }
  // An enum class over int can hold a number outside the list, such as 7, and that ends here; with
  // no default case, compilers can warn when a new enumerator lacks its name.
  return "AdEvent?";
}
