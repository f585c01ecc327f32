#include "tests/scene/game_scene.h"

#include "tests/support/pixels.h"

namespace {

const POINT OUTSIDE{150, 40}; // the dialog's own background

} // namespace

class ImageButtonScene : public GameScene {
  protected:
    CImageButton& Button() const { return Probe().OnePlayer(); }
    bool Holds(CImageButton& button) const { return CWnd::GetCapture() == &button; }
};

TEST_F(ImageButtonScene, LightsOnEnteringAndGoesDarkOnLeaving) {
    MoveTo(OUTSIDE);
    MoveTo(ONE_PLAYER_BUTTON);
    EXPECT_EQ(Button().m_bLit, 1);
    EXPECT_TRUE(Holds(Button()));
    EXPECT_FALSE(OnePlayerShowsNormal());

    m_driver.TakePresents();
    MoveTo(CPoint(ONE_PLAYER_BUTTON.x + 5, ONE_PLAYER_BUTTON.y + 5));
    EXPECT_TRUE(m_driver.TakePresents().empty()) << "a move inside repainted something";

    // The right and bottom edges one past the window still count as inside.
    MoveTo(CPoint(ONE_PLAYER_BUTTON_RECT.right, ONE_PLAYER_BUTTON_RECT.bottom));
    EXPECT_EQ(Button().m_bLit, 1);
    EXPECT_TRUE(Holds(Button()));

    MoveTo(CPoint(ONE_PLAYER_BUTTON_RECT.right + 1, ONE_PLAYER_BUTTON_RECT.bottom));
    EXPECT_EQ(Button().m_bLit, 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(OnePlayerShowsNormal());
}

TEST_F(ImageButtonScene, TheVeryFirstMoveInsideLightsIt) {
    MoveTo(ONE_PLAYER_BUTTON);
    EXPECT_EQ(Button().m_bLit, 1);
    EXPECT_TRUE(Holds(Button()));
}

TEST_F(ImageButtonScene, TheFocusLightsItWithoutTheCapture) {
    m_driver.Run([&] { Button().SendMessage(WM_SETFOCUS); });
    EXPECT_EQ(Button().m_bLit, 1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_FALSE(OnePlayerShowsNormal());

    m_driver.Run([&] { Button().SendMessage(WM_KILLFOCUS); });
    EXPECT_EQ(Button().m_bLit, 0);
    EXPECT_TRUE(OnePlayerShowsNormal());
}

TEST_F(ImageButtonScene, AfterAClickTheNextMoveInsideLightsItAgain) {
    ClickAt(ONE_PLAYER_BUTTON);
    m_driver.AnswerMessageBox(IDOK);
    ASSERT_EQ(Button().m_bLit, 0); // the dialog switched it off

    MoveTo(CPoint(ONE_PLAYER_BUTTON.x + 1, ONE_PLAYER_BUTTON.y));
    EXPECT_EQ(Button().m_bLit, 1);
    EXPECT_TRUE(Holds(Button()));
    EXPECT_FALSE(OnePlayerShowsNormal());
}

// A click forgets the last position while the button still holds the capture; the first move
// outside must let it go, or every later click in the window would press the button again.
TEST_F(ImageButtonScene, TheFirstMoveOutsideAfterAClickLetsTheMouseGo) {
    ClickAt(SHIPS_BUTTON);
    ASSERT_EQ(Probe().Own().GetState(), STATE_ACTIVE);

    const CPoint cell = EnemyCell(0, 0);
    MoveTo(cell);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(Probe().Ships().m_bLit, 0);

    m_driver.Click(cell.x, cell.y);
    EXPECT_EQ(Probe().Enemy().GetShots(), 1);
}
