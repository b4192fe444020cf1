/*
 * Holds the fifteen story texts of the first episode and looks one up by level number. The number
 * is checked before the array is indexed, so a level outside 1 to 15 gives an empty string and a
 * warning, not a read out of bounds. Each lookup returns its own copy.
 */
#include "hints/assistant_text.h"

#include "engine/core/log.h"

// A text's place decides its level, so moving one changes which level shows it. Adjacent literals
// join until a comma ends the entry: a comma lost between two texts would merge them and still
// compile, leaving the last element empty. The strings are built during static initialisation, so
// static initialisers in other source files must not count on them.
const std::array<std::string, 15> AssistantText::InstructionEp1 = {
    "The house is possessed by gloomling. Before entering the house, you need to find a crowbar and a BaseBall Bat "
    "and a Password to enter into House",
    "There is a Master Key in this house. It opens some usefull areas.Collect That Key",
    "There are 2 bathrooms. There is distractor in one of them ,steal it. It will help you face gloomling.",
    "You have to find the Cross. It will help you break the curse of gloomling.",
    "Gloomling gets cranky when he does not have toys with him.. You need to steal the toys and tease him. He will "
    "go crazy for not finding toys.",
    "Gloomling is possessed by an evil soul of the killer. You have to fight the gloomling and free its body.",
    "Gloomling is about to cook something. You have to put dye in his food. It will scare him when he will see his "
    "food detroyed",
    "The passage along main door has  Gloomling's victims Pictures . You have to sneak into that area  and find the "
    "picture of his last victim.",
    "Hang the picture in his bedroom and lock the gloomling. It will scare him. Make him believe that his victims "
    "are back to take revenge.",
    "The dining room is enchanted. The plates and cups fly through the air. You have to pass the dining room by "
    "avoiding the flying plates or else you will get hurt & get the Summoning Charm..!!! \n .",
    "Gloomling likes to swim, but hates baths.Once you see Gloomling in the pool, throw the colored soap into the "
    "pool and Collect his Magic Doll.\n",
    "Gloomling plots all of his murders in this hidden room.Throw glue on all of the weapons, and get the map. If "
    "you make a noise the objects will start to attack you.\n.",
    "Gloomling like chocolates alot. Lets trap him. Place a chocolate Sauce in the closet and when child came in, "
    "lock the door form outside..!!!",
    "Gloomling has Summoning charm which has his powers..!!!Distract the dog by placing a toy cat and when child "
    "comes there due to noise use Magic doll to attck him with weapons and collect the summoning charm..!!!",
    "Lets finish this now..!!! Find a MatchBox and burn everything in Dining Room and escape.. let child burn in the "
    "fire..!!!",
};

std::string AssistantText::forLevel(int level, const char* who) {
  // Level 15 passes and reads index 14; 0 and 16 both take the warning path.
  if (level < 1 || level > static_cast<int>(InstructionEp1.size())) {
    // Only this path reads `who`, which must not be null because a std::string is built from it.
    eng::log::warning(std::string(who) + ": level " + std::to_string(level) + " has no story text (there are " +
                      std::to_string(InstructionEp1.size()) + ")");
    return "";
  }
  return InstructionEp1[static_cast<size_t>(level - 1)];
}
