// Every design event and analytics event the game's code emits, read from the sources, matched to
// the catalogue of event forms: a misspelt or re-cased name, a missing separator or a new form that
// the catalogue does not know fails here, naming the file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// The catalogue. Placeholders: N level, L level button, H and P hint indexes, I instruction index, C a
// stored counter (decimal 32-bit numbers, "-" allowed), K a detail set in the level data (any text).
const std::vector<std::string> kDesignForms = {
    "Splash", "MainMenu", "MainMenu:PLayButton", "MainMenu:RateUsPressed", "MainMenu:PrivacyPolicyPressed",
    "MainMenu:FacebookPressed", "MainMenu:TwitterPressed", "MainMenu:LevelScreen:Level{L}",
    "UserLeft:Level{N}:Instruction:{I}", "Quit:Level{N}:Instruction:{I}", "Level{N}:RateUsPressed",
    "Level{N}:MoveForward:Start", "Level{N}:MoveForward:End", "Level{N}:Rotate:Start", "Level{N}:Rotate:End",
    "Level{N}:Collection:Start", "Level{N}:HideTutorial:Start", "Level{N}:HideTutorial:End",
    "Level{N}:UnHideTutorial:Start", "Level{N}:UnHideTutorial:End", "Level{N}:GhostIndicatorTutorial:Start",
    "Level{N}:GhostIndicatorTutorial:End", "Level{N}:HintTutorial:Start", "Level{N}:InventoryTutorial:Start",
    "Level3:HintTutorial", "Level3:InventoryTutorialStart", "Level3:InventoryTutorialEnd",
    "Level3:EncounterTimeReset45", "Level{N}:OpenPasswordPanel", "Level{N}:StartEnteringPassword",
    "Level{N}:CorrectPasswordEntered", "Level{N}:WrongPasswordEntered", "Level{N}:ClosePasswordPanel",
    "Level{N}:{K}", "Level{N}:Kitchen:FoodBoxPlaced", "Level{N}:TVRoom:FoodBoxPlaced",
    "Level{N}:DiningRoom:FoodBoxPlaced", "Level{N}:Closet:FoodBoxPlaced", "Level{N}:Kitchen:FoodBoxCollected",
    "Level{N}:TVRoom:FoodBoxCollected", "Level{N}:DiningRoom:FoodBoxCollected", "Level{N}:Closet:FoodBoxCollected",
    "ShowHint:Level{N}:HintNum_{H}_InstructionNum_{I}", "Gameplay:FreeHintTutorial:Used", "Gameplay:HintOffer:Used",
    "FreeHintConsumed:Level{N}:Hint_{H}_Instruction_{I}", "Gameplay:FreeHintTutorial:Received",
    "Gameplay:HintOffer:Received", "HintDisabled:Level{N}:HintNum_{P}_InstructionNum_{I}",
    "ShowDirectionHint:Level{N}:Start:HintNum_{H}_InstructionNum_{I}",
    "ShowDirectionHint:Level{N}:End:HintNum_{H}_InstructionNum_{I}", "Level3Fail:{C}",
    "LevelFail:Level{N}:Hint_{H}_Instruction_{I}", "RevivePopUpShown:Level{N}", "LevelFail:HasLives:Yes",
    "LevelFail:HasLives:No", "LevelFail:RelifePaid:Shown", "LevelFail:RelifePaid:Tap",
    "LevelFail:RelifePaid:Tap:Resurrected", "WatchCPForRevive:Level3", "LevelFail:RelifePaid:TimeUp",
    "LevelFail:RelifeOffer:TimeUp", "LevelFail:RelifeOffer:TimesUp:Level{N}", "LevelFail:RelifeOffer:Received",
    "ReviveSuccessfullyByRad:Level{N}", "ReviveSuccessfullyByCP:Level{N}", "LevelFail:RelifeOffer:Used",
    "Gameplay:Relife:Success:Level{N}"};
const std::vector<std::string> kAnalyticsForms = {"Main_Menu",        "Play_Button", "Pause_Menu",
                                                  "Level completed{N}", "Hint_Rewarded{H}", "ShowInterstitial",
                                                  "ShowBanner",       "HideBanner"};

std::regex toRegex(const std::string& form) {
  std::string re;
  for (size_t i = 0; i < form.size(); ++i) {
    if (form[i] == '{') {
      const size_t close = form.find('}', i);
      re += form.substr(i + 1, close - i - 1) == "K" ? ".+" : "-?[0-9]+";
      i = close;
    } else {
      if (std::string("\\^$.|?*+()[]{}").find(form[i]) != std::string::npos) re += '\\';
      re += form[i];
    }
  }
  return std::regex(re);
}

bool inCatalogue(const std::vector<std::string>& forms, const std::string& name) {
  for (const std::string& f : forms)
    if (std::regex_match(name, toRegex(f))) return true;
  return false;
}

// The argument of a call starting at `open` (just after its "("), up to the matching ")".
std::string argumentAt(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth-- == 0) return text.substr(open, i - open);
    }
  }
  return {};
}

// Splits at `sep` outside strings and brackets.
std::vector<std::string> splitTop(const std::string& expr, char sep) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (size_t i = 0; i < expr.size(); ++i) {
    const char c = expr[i];
    if (c == '"') {
      const size_t start = i;
      for (++i; i < expr.size() && expr[i] != '"'; ++i)
        if (expr[i] == '\\') ++i;
      parts.back() += expr.substr(start, i - start + 1);
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c == sep && depth == 0) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

std::string trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\n") - b + 1);
}

std::string firstLiteral(const std::string& s) {
  const size_t a = s.find('"');
  if (a == std::string::npos) return {};
  return s.substr(a + 1, s.find('"', a + 1) - a - 1);
}

// A sample of what one operand of the name contributes: literals as they are, the game's own name
// helpers as they expand, numbers as a number, anything else as a detail from the level data.
std::string sample(const std::string& operandIn) {
  const std::string op = trimmed(operandIn);
  if (op.size() >= 2 && op.front() == '"' && op.back() == '"') return op.substr(1, op.size() - 2);
  if (op.find("tutorial::level()") != std::string::npos) return "Level3";
  if (op.find("food_rooms::event") != std::string::npos) return "Level3:Kitchen:" + firstLiteral(op);
  if (op.find("to_string") != std::string::npos || op.find("level") != std::string::npos || op == "n") return "3";
  return "Some:Detail";
}

// The names one call can emit (a conditional choice gives each branch).
std::vector<std::string> emitted(const std::string& arg) {
  const std::vector<std::string> choice = splitTop(arg, '?');
  if (choice.size() == 2) {
    std::vector<std::string> out;
    for (const std::string& branch : splitTop(choice[1], ':')) out.push_back(sample(branch));
    return out;
  }
  std::string name;
  for (const std::string& op : splitTop(arg, '+')) name += sample(op);
  return {name};
}

struct Site {
  std::string where, name;
};

std::vector<Site> sites(const std::vector<std::string>& calls) {
  std::vector<Site> out;
  namespace fs = std::filesystem;
  for (const char* dir : {"game", "hud", "player", "interaction", "enemy", "hints", "levels", "services"}) {
    const fs::path root = fs::path(GLOOM_SOURCE_DIR) / dir;
    if (!fs::exists(root)) continue;
    for (const auto& f : fs::recursive_directory_iterator(root)) {
      if (f.path().extension() != ".cpp") continue;
      std::ifstream in(f.path());
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string text = ss.str();
      for (const std::string& call : calls) {
        for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
          const std::string arg = argumentAt(text, at + call.size());
          // The sinks themselves and forwarding of a name handed in from elsewhere.
          if (arg.find("std::string_view") != std::string::npos || arg.find("const std::string&") != std::string::npos)
            continue;
          const std::string t = trimmed(arg);
          if (t == "name" || t == "eventName" || t.rfind("name,", 0) == 0 || t.rfind("AnalyticsService::kLoginEvent", 0) == 0)
            continue;
          std::string line = f.path().lexically_relative(GLOOM_SOURCE_DIR).string() + ":" +
                             std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1);
          std::vector<std::string> names;
          // A name made on the line before the call (`std::string e = food_rooms::event(...)`).
          if (t == "e") {
            const size_t lineStart = text.rfind('\n', at);
            names = {sample(text.substr(lineStart, at - lineStart))};
          } else {
            names = emitted(arg);
          }
          for (const std::string& n : names) out.push_back({line, n});
        }
      }
    }
  }
  return out;
}

TEST(DesignEventCatalogue, EveryEmittedDesignEventHasACatalogueForm) {
  const std::vector<Site> found = sites({"LogDesignEvent("});
  EXPECT_GT(found.size(), 50u) << "the sources were not found under " << GLOOM_SOURCE_DIR;
  for (const Site& s : found) EXPECT_TRUE(inCatalogue(kDesignForms, s.name)) << s.where << " emits \"" << s.name << "\"";
}

TEST(DesignEventCatalogue, EveryAnalyticsEventHasACatalogueForm) {
  const std::vector<Site> found = sites({"LogProgressionEvent(", "AnalyticsService::instance().logEvent("});
  EXPECT_GE(found.size(), 8u);
  for (const Site& s : found) EXPECT_TRUE(inCatalogue(kAnalyticsForms, s.name)) << s.where << " sends \"" << s.name << "\"";
}

TEST(DesignEventCatalogue, TheCheckRefusesNamesOutsideTheGrammar) {
  // The matcher itself: wrong case, a missing separator, a padded or signed number, a stray space.
  for (const char* bad : {"MainMenu:PlayButton", "Level3RateUsPressed", "Level 3:RateUsPressed", "Level+3:Rotate:End",
                          "Level completed 5", "ShowHint:Level3:HintNum_0_Instruction_0"})
    EXPECT_FALSE(inCatalogue(kDesignForms, bad) || inCatalogue(kAnalyticsForms, bad)) << bad;
  for (const char* good : {"LevelFail:Level4:Hint_-1_Instruction_2", "Level5:Some:Detail:With:Colons",
                           "Level completed5", "Hint_Rewarded-1"})
    EXPECT_TRUE(inCatalogue(kDesignForms, good) || inCatalogue(kAnalyticsForms, good)) << good;
}

}  // namespace
