// What a screen reader says of the cells: nothing of the computer's fleet before it is hit,
// the own fleet and the shots at it, the ship being placed; and the layout's next ship.
#include "board/cell_words.h"
#include "board/field_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    int nKind;
    int nCode;
    bool bUnderPreview;
    const char* pWord;
    bool bFleetShown = false;
};

constexpr Case CASES[] = {
    {KIND_ENEMY, CELL_EMPTY, false, "не обстреляна"},
    {KIND_ENEMY, CELL_DECK, false, "не обстреляна"}, // a ship not yet hit stays hidden
    {KIND_ENEMY, CELL_GUARD, false, "не обстреляна"},
    {KIND_ENEMY, CELL_MISS, false, "мимо"},
    {KIND_ENEMY, CELL_HIT, false, "ранен"},
    {KIND_ENEMY, CELL_SUNK, false, "убит"},
    {KIND_ENEMY, CELL_CLEARED, false, "вода"},
    // After a lost battle the computer's ships afloat show; its water stays unknown.
    {KIND_ENEMY, CELL_DECK, false, "палуба", true},
    {KIND_ENEMY, CELL_EMPTY, false, "не обстреляна", true},
    {KIND_ENEMY, CELL_HIT, false, "ранен", true},
    {KIND_OWN, CELL_EMPTY, false, "вода"},
    {KIND_OWN, CELL_GUARD, false, "вода"},
    {KIND_OWN, CELL_DECK, false, "палуба"},
    {KIND_OWN, CELL_EMPTY, true, "новый корабль"},
    {KIND_OWN, CELL_GUARD, true, "новый корабль"},
    {KIND_OWN, CELL_DECK, true, "палуба, новый корабль"},
    {KIND_OWN, CELL_MISS, false, "мимо"}, // the computer's shots at the own fleet
    {KIND_OWN, CELL_HIT, false, "ранен"},
    {KIND_OWN, CELL_SUNK, false, "убит"},
    {KIND_OWN, CELL_CLEARED, false, "вода"},
};

TEST(CellWords, EachStateHasItsWordOnEachBoard) {
    for (const Case& c : CASES)
        EXPECT_EQ(CellStateWord(c.nKind, c.nCode, c.bUnderPreview, c.bFleetShown), c.pWord)
            << "kind " << c.nKind << ", code " << c.nCode << ", preview " << c.bUnderPreview
            << ", fleet shown " << c.bFleetShown;
}

TEST(CellWords, ANameIsTheRowLetterTheColumnNumberAndTheState) {
    EXPECT_EQ(CellName(4, 4, KIND_ENEMY, CELL_MISS, false), "e5, мимо");
    EXPECT_EQ(CellName(0, 0, KIND_OWN, CELL_EMPTY, false), "a1, вода");
    // The rows skip j, as the board's labels do.
    EXPECT_EQ(CellLabel(9, 9), "k10");
    EXPECT_EQ(CellLabel(8, 0), "i1");
}

TEST(CellWords, TheLayoutTellsTheNextShipAndWhetherItFits) {
    EXPECT_EQ(LayoutDescription(4, false, false), "следующий корабль: 4 палубы");
    EXPECT_EQ(LayoutDescription(3, true, true), "следующий корабль: 3 палубы, здесь встаёт");
    EXPECT_EQ(LayoutDescription(1, true, false), "следующий корабль: 1 палуба, здесь не встаёт");
    EXPECT_EQ(LayoutDescription(0, true, false), "флот расставлен");
}

} // namespace
