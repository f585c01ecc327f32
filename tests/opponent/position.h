// What a shooter knows, drawn as ten rows of ten cells: . not fired at, o a miss, x a struck deck
// of a ship afloat, # a deck of a sunk ship (sunk ships are told in full, each after its decks
// were struck). A row may stop short, or be left out at the end: the cells past it are not
// fired at.
#pragma once

#include <string>

#include "opponent/board_knowledge.h"

CBoardKnowledge Position(const char* const (&rows)[10]);

// The cell as "row,col", for messages.
std::string Name(int nCell);
