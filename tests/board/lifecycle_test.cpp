/*
 * Follows the pictures and the cursor of the boards from the opened dialog to its closing. Handles
 * are compared by value, first across the six boards and then before and after the window closes.
 */
#include "tests/board/board_scene.h"

#include "platform/gfx/gdi.h"
#include "platform/resource/icon_object.h"

#include <set>

TEST_F(BoardScene, EveryBoardHoldsItsOwnPicturesAndTheCrosshair) {
    std::set<HBITMAP> all;
    // The cast gives the braced list one element type, since m_own is of a class derived from
    // CField.
    for (const CField* field : {static_cast<CField*>(&dlg.m_own), &dlg.m_colsOwn, &dlg.m_rowsOwn,
                                &dlg.m_enemy, &dlg.m_colsEnemy, &dlg.m_rowsEnemy}) {
        for (int i = 0; i < CField::SHIP_BITMAPS; ++i) {
            EXPECT_NE(field->GetShipBitmap(i), nullptr) << "picture " << i;
            all.insert(field->GetShipBitmap(i));
        }
        EXPECT_NE(field->GetCrossCursor(), nullptr);
    }
    // Entries 0 and 1 are two loads of one picture: every handle is a board's own.
    EXPECT_EQ(all.size(), 6u * CField::SHIP_BITMAPS);
}

TEST_F(BoardScene, CrosshairOverTheEnemyBoardOnly) {
    MoveToCell(ENEMY_BOARD_ORIGIN, 3, 3);
    ASSERT_NE(driver.Cursor(), nullptr);
    EXPECT_EQ(driver.Cursor(), &dlg.m_enemy.GetCrossCursor()->cursor);
    MoveToCell(OWN_BOARD_ORIGIN, 3, 3);
    EXPECT_EQ(driver.Cursor(), nullptr) << "the arrow";
}

TEST_F(BoardScene, ClosingTheWindowGivesBackThePictures) {
    // The handles are copied before Escape, because the board answers with null once it has given
    // them back.
    std::vector<HBITMAP> pictures;
    for (int i = 0; i < CField::SHIP_BITMAPS; ++i)
        pictures.push_back(dlg.m_enemy.GetShipBitmap(i));
    driver.Key(VK_ESCAPE);
    ASSERT_TRUE(driver.Finished());
    for (HBITMAP h : pictures)
        EXPECT_FALSE(IsLiveObject(h));
    EXPECT_EQ(dlg.m_enemy.GetShipBitmap(0), nullptr);
}
