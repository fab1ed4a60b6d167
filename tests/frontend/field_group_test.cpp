// Menu fields: adding and stacking, the hit box and its edges, hover and leave, clicks by hit
// count, hidden and locked fields, and where the text effects take the two texts.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/graphics/effect.h"
#include "engine/platform/draw_state.h"
#include "game/frontend/menus/field_group.h"
#include "game/frontend/menus/text_effects.h"
#include "menu_fixture.h"

namespace {

// Counters bumped by the group's hover and click callbacks. SetUp zeroes them before each test,
// and tests that count single events zero them again inside their loops.
int g_overs = 0, g_clicks = 0;
// Returns the new total, so each call yields the running number of hovers so far.
int32_t CountOver(TTextField&) { return ++g_overs; }
int32_t CountClick(TTextField&) { return ++g_clicks; }
// A field handler that does nothing. Tests compare a field's Click pointer against its address.
int32_t NoHandler(TGameMenu&) { return 0; }

class Fields : public testing_support::MenuTest {
protected:
    FontRef font;
    TFieldGroup group;
    EntityRef cursor;
    void SetUp() override
    {
        // The base fixture is set up first; then the counters are cleared, a 10 x 20 block font is
        // made, the group's callbacks are pointed at the counters and a fresh entity is made to
        // serve as the pointer.
        MenuTest::SetUp();
        g_overs = g_clicks = 0;
        font = testing_support::BlockFont(10, 20);
        group.MouseOver = &CountOver;
        group.MouseClick = &CountClick;
        cursor = tENTITY::New();
    }
    // A shown field "YES" (30 x 20) with its position at (500, 300).
    TextFieldRef ShownField(const std::string& label = "yes")
    {
        TextFieldRef f = group.AddField(font, label, &NoHandler);
        f->SetPosition(500, 300);
        // Even with a delay of 0 the texts only appear once the clock moves. Advancing 10 ms past
        // the current time, counted from t0 as At expects, makes them visible before any hit test.
        group.Initialize(0);
        At(TGlobalTimer::_Time_ - t0 + 10);
        return f;
    }
    // Moves the pointer entity and runs the group's collision check with the given hit count. It
    // returns the field that took a click, or null.
    TextFieldRef Hit(float x, float y, int32_t hit)
    {
        cursor->Position(x, y);
        return group.CheckCollision(cursor.get(), hit);
    }
};

TEST_F(Fields, LabelsAreMeasuredUnscaledWhateverWasDrawnLast)
{
    // The drawing scale a shrinking entity left behind.
    platform::SetScale(0.02f, 0.5f);
    // Widths are measured at scale 1 despite the scale set above: "no" is 2 x 10 = 20 and
    // "windowed" is 8 x 10 = 80.
    TextFieldRef f = group.AddField(font, "no", &NoHandler);
    EXPECT_EQ(f->Text->TextWidth, 20);
    f->SetText("windowed", font);
    EXPECT_EQ(f->Text->TextWidth, 80);
    EXPECT_EQ(f->TextBright->TextWidth, 80);
    platform::SetScale(3.0f, 3.0f);
    f->Initialize(0);
    EXPECT_EQ(f->Text->TextWidth, 80);
    // The scale in force is left as it was.
    EXPECT_FLOAT_EQ(platform::DrawState().scaleX, 3.0f);
    platform::SetScale(1.0f, 1.0f);
}

TEST_F(Fields, AddFieldMakesHiddenUpperCaseFieldsOnTheGroupLayer)
{
    group.FieldLayer = 8;
    TextFieldRef f = group.AddField(font, "yes", &NoHandler);
    EXPECT_EQ(f->Label, "YES");
    EXPECT_EQ(f->Text->Text, "YES");
    EXPECT_EQ(f->TextBright->Text, "YES");
    EXPECT_EQ(f->Text->Flags, 9);
    EXPECT_EQ(f->TextBright->Flags, 0x81);
    EXPECT_EQ(f->Layer, 8);
    EXPECT_EQ(f->Click, &NoHandler);
    EXPECT_EQ(f->Text->_Visible, 0);
    EXPECT_EQ(f->TextBright->_Visible, 0);
    // FontHeight follows the tallest font added: 20 here, then 33 after the 8 x 33 font, and it
    // stays 33 when a 20-high font follows.
    EXPECT_EQ(group.FontHeight, 20);
    group.AddField(testing_support::BlockFont(8, 33), "no", &NoHandler);
    group.AddField(font, "ok", &NoHandler);
    EXPECT_EQ(group.FontHeight, 33);
    EXPECT_EQ(group.MouseClickEnabled, 0);
}

TEST_F(Fields, InitializeShowsBothTextsAfterTheDelayWithTheCopyOnTop)
{
    TextFieldRef f = group.AddField(font, "yes", &NoHandler);
    group.FieldLayer = 8;  // only fields added later
    group.Initialize(500);
    EXPECT_EQ(group.MouseClickEnabled, 1);
    // The field keeps the layer it was added with, so the later FieldLayer of 8 does not move its
    // texts off Layer(6).
    EXPECT_EQ(f->Text->_Layer, Layer(6));
    EXPECT_EQ(Layer(6)->_EntityList.First(), f->Text);  // drawn first, beneath its copy
    EXPECT_EQ(Layer(6)->_EntityList.Last(), f->TextBright);
    EXPECT_FLOAT_EQ(f->TextBright->_Alpha, 0.0f);
    EXPECT_EQ(f->TextBright->_Blend, 4);
    EXPECT_FLOAT_EQ(f->Text->_Alpha, 1.0f);
    EXPECT_EQ(f->Text->TextWidth, 30);
    EXPECT_EQ(f->Text->TextHeight, 20);
    // With a delay of 500, the texts are still hidden at 490 ms and shown at 510 ms.
    At(490);
    EXPECT_EQ(f->Text->_Visible, 0);
    At(510);
    EXPECT_EQ(f->Text->_Visible, 1);
    EXPECT_EQ(f->TextBright->_Visible, 1);
}

TEST_F(Fields, SortPositionsStacksAColumn)
{
    // Four fields with 50-high fonts, stacked by SortPositions.
    for (const char* label : {"A", "B", "C", "D"}) group.AddField(testing_support::BlockFont(10, 50), label, &NoHandler);
    group.SortPositions();
    // The rows are 65 apart (279.4, 344.4, 409.4, 474.4), and every text sits at x 512.
    const float ys[] = {279.4f, 344.4f, 409.4f, 474.4f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(group.Fields[i]->Text->_X, 512.0f);
        EXPECT_NEAR(group.Fields[i]->Text->_Y, ys[i], 1e-3) << i;
        EXPECT_NEAR(group.Fields[i]->TextBright->_Y, ys[i], 1e-3) << i;
    }
}

TEST_F(Fields, HitBoxIsCentredOnThePositionWithStrictEdges)
{
    TextFieldRef f = ShownField();
    // The box of 30 x 20 centred on (500, 300): 485 < x < 515, 290 < y < 310.
    struct Case {
        float x, y;
        bool over;
    } cases[] = {
        {500, 300, true}, {485.5f, 290.5f, true}, {514.5f, 309.5f, true},
        {485, 300, false}, {515, 300, false}, {500, 290, false}, {500, 310, false},
    };
    for (const Case& c : cases) {
        g_overs = 0;
        Hit(c.x, c.y, 0);
        EXPECT_EQ(f->Overlay, c.over ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(g_overs, c.over ? 1 : 0) << c.x << "," << c.y;
        // Moving to (0, 0) leaves the field, so each case starts from a field that is not hovered.
        Hit(0, 0, 0);  // leave
        EXPECT_EQ(f->Overlay, 0);
    }
}

TEST_F(Fields, ScaleGrowsTheBoxButNeverShrinksIt)
{
    TextFieldRef f = ShownField();
    // A scale below 1 is recorded as the default, but the box stays 30 x 20, so 514.5 is still
    // inside.
    f->SetScale(0.5f);
    EXPECT_FLOAT_EQ(f->DefaultScaleX, 0.5f);
    EXPECT_FLOAT_EQ(f->DefaultScaleY, 0.5f);
    Hit(514.5f, 309.5f, 0);
    EXPECT_EQ(f->Overlay, 1);
    Hit(0, 0, 0);
    // 1.3 x 30 = 39 gives a half-width of 19.5, so 480.5 < x < 519.5: 519 is inside and 519.5 lies
    // on the edge.
    f->SetScale(1.3f, 1.0f);  // 39 x 20
    Hit(519.0f, 300, 0);
    EXPECT_EQ(f->Overlay, 1);
    Hit(0, 0, 0);
    Hit(519.5f, 300, 0);
    EXPECT_EQ(f->Overlay, 0);
}

TEST_F(Fields, SelectionRunsOnceOnEnterAndResetOnLeave)
{
    TextFieldRef f = ShownField();
    // A second point inside the box does not rerun the hover callback; only leaving and entering
    // again does.
    Hit(500, 300, 0);
    Hit(501, 301, 0);
    EXPECT_EQ(g_overs, 1);
    Hit(600, 300, 0);
    EXPECT_EQ(f->Overlay, 0);
    EXPECT_NE(f->Text->Fx_Get("SCALETO"), nullptr);  // the eased return to idle
    Hit(500, 300, 0);
    EXPECT_EQ(g_overs, 2);
}

TEST_F(Fields, OddHitCountsClick)
{
    TextFieldRef f = ShownField();
    for (int32_t hit : {1, 2, 3}) {
        g_clicks = 0;
        // Overlay is cleared on each pass so every hit count starts from a field that is not
        // hovered.
        f->Overlay = 0;
        TextFieldRef clicked = Hit(500, 300, hit);
        const bool expectClick = hit % 2 == 1;
        EXPECT_EQ(clicked, expectClick ? f : nullptr) << hit;
        EXPECT_EQ(g_clicks, expectClick ? 1 : 0) << hit;
        // Hit count 2 behaves as a hover and sets Overlay; counts 1 and 3 return the field and run
        // the click callback instead.
        EXPECT_EQ(f->Overlay, expectClick ? 0 : 1) << hit;  // a click leaves Overlay as it was
    }
    group.MouseClickEnabled = 0;  // locked: hover goes on, clicks do not
    f->Overlay = 0;
    g_overs = g_clicks = 0;
    EXPECT_EQ(Hit(500, 300, 1), nullptr);
    EXPECT_EQ(g_clicks, 0);
    EXPECT_EQ(g_overs, 1);
}

TEST_F(Fields, HiddenFieldsAreSkippedAndKeepTheirOverlay)
{
    TextFieldRef f = ShownField();
    Hit(500, 300, 0);
    // Once hidden, the field is skipped: moving away does not clear its Overlay, and a click
    // returns null. Only ResetFX clears it.
    group.Hide();
    EXPECT_EQ(Hit(600, 600, 0), nullptr);
    EXPECT_EQ(f->Overlay, 1);
    EXPECT_EQ(Hit(500, 300, 1), nullptr);
    group.ResetFX();
    EXPECT_EQ(f->Overlay, 0);
}

TEST_F(Fields, EarlierOverlappingFieldWinsTheClick)
{
    TextFieldRef first = ShownField("no");
    TextFieldRef second = group.AddField(font, "yes", &NoHandler);
    // The boxes span 485..515 and 490..520, so both are hovered at x 500, but the click goes to
    // the field added first.
    second->SetPosition(505, 300);
    // Initialize runs again so the second field is shown too, and the clock advances past it once
    // more.
    group.Initialize(0);
    At(TGlobalTimer::_Time_ - t0 + 10);
    Hit(500, 300, 0);
    EXPECT_EQ(first->Overlay, 1);
    EXPECT_EQ(second->Overlay, 1);
    EXPECT_EQ(Hit(500, 300, 1), first);
    EXPECT_EQ(g_clicks, 1);
}

TEST_F(Fields, RemoveTakesTheTextsOutOfTheScene)
{
    TextFieldRef f = ShownField();
    group.Remove();
    EXPECT_TRUE(group.Fields.empty());
    // Both texts report Removed after the group's Remove.
    EXPECT_EQ(f->Text->Removed(), 1);
    EXPECT_EQ(f->TextBright->Removed(), 1);
    EXPECT_FALSE(f->Text->InThings());
}

TEST_F(Fields, ResetReturnsToTheIdleLook)
{
    TextFieldRef f = ShownField();
    f->SetScale(0.88f, 1.0f);
    f->RGB(MakeRGB(10, 20, 30));
    TextSelectedFX2(*f);
    // The selection effect runs for 700 ms first, so the field is away from its idle look before
    // ResetFX.
    At(TGlobalTimer::_Time_ - t0 + 700);
    f->Overlay = 1;
    f->ResetFX();
    EXPECT_EQ(f->Overlay, 0);
    // After 600 ms of easing, both texts are back at the default scale of 0.88 x 1.0. The main
    // text has its own colour at full alpha; the copy is white at alpha 0.
    At(TGlobalTimer::_Time_ - t0 + 600);
    EXPECT_FLOAT_EQ(f->Text->_ScaleX, 0.88f);
    EXPECT_FLOAT_EQ(f->Text->_ScaleY, 1.0f);
    EXPECT_NEAR(f->Text->_Alpha, 1.0f, 1e-3);
    EXPECT_EQ(*f->Text->_RGB, (std::array<int32_t, 3>{10, 20, 30}));
    EXPECT_NEAR(f->TextBright->_Alpha, 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(f->TextBright->_ScaleX, 0.88f);
    EXPECT_EQ(*f->TextBright->_RGB, (std::array<int32_t, 3>{255, 255, 255}));
}

// Where an effect takes the two texts: near the end of its squash (90 of 100 ms) and once it has
// settled.
struct EffectCase {
    const char* name;
    int32_t (*effect)(TTextField&);
    const char* label;
    // The squash pair is expected at 90 ms and the end pair at 1200 ms.
    float squashX, squashY, endX, endY;
    std::array<int32_t, 3> normalColour;  // after 300 ms
    // When true, the copy takes normalColour as soon as the effect starts; otherwise it stays
    // white.
    bool brightTinted;
    // Selects the click timing for the copy's alpha checks below.
    bool clicked;
};

TEST_F(Fields, TextEffectsScaleTintAndPulse)
{
    const std::array<int32_t, 3> white{255, 255, 255}, orange{250, 65, 0}, green{0, 255, 0};
    const EffectCase cases[] = {
        {"selected", &TextSelectedFX, "START", 0.9f, 0.9f, 1.2f, 1.3f, white, false, false},
        {"selected narrow", &TextSelectedFX, "FULLSCREEN", 0.78f, 0.9f, 1.08f, 1.3f, white, false, false},
        {"selected2 yes", &TextSelectedFX2, "YES", 0.9f, 0.9f, 1.2f, 1.3f, orange, true, false},
        {"selected2 no", &TextSelectedFX2, "NO", 0.9f, 0.9f, 1.2f, 1.3f, green, true, false},
        {"selected3 ok", &TextSelectedFX3, "OK", 0.9f, 0.9f, 1.3f, 1.2f, green, true, false},
        {"selected3 letter", &TextSelectedFX3, "A", 0.9f, 0.9f, 1.3f, 1.2f, white, false, false},
        {"clicked", &TextClickedFX, "START", 0.9f, 0.9f, 1.2f, 1.3f, white, false, true},
        {"clicked narrow", &TextClickedFX, "WINDOWED", 0.78f, 0.9f, 1.08f, 1.3f, white, false, true},
        {"clicked2", &TextClickedFX2, "A", 0.6f, 0.6f, 1.3f, 1.2f, white, false, true},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds a new field to the same group, so earlier fields stay and do not
        // interfere.
        TextFieldRef f = group.AddField(font, c.label, &NoHandler);
        f->Initialize(0);
        const int32_t start = TGlobalTimer::_Time_ - t0;
        c.effect(*f);
        // This is checked right after the effect starts, before the clock moves.
        EXPECT_EQ(*f->TextBright->_RGB, c.brightTinted ? c.normalColour : white);
        At(start + 90);
        for (const TextRef& t : {f->Text, f->TextBright}) {
            EXPECT_NEAR(t->_ScaleX, c.squashX, 0.01f);
            EXPECT_NEAR(t->_ScaleY, c.squashY, 0.01f);
        }
        // Clicks flash the copy towards 0.4 at once; selections start their blink from 0 later.
        EXPECT_NEAR(f->TextBright->_Alpha, c.clicked ? 0.36f : 0.0f, 0.01f);
        At(start + 300);
        EXPECT_EQ(*f->Text->_RGB, c.normalColour);
        // A selection's blink peaks 1000 ms after it starts; a click's blink reaches 0 then.
        At(start + (c.clicked ? 1200 : 1100));
        EXPECT_NEAR(f->TextBright->_Alpha, c.clicked ? 0.0f : 0.4f, 0.02f);
        // By 1200 ms every effect has settled on its end scale, which is checked to within 1e-4.
        At(start + 1200);
        for (const TextRef& t : {f->Text, f->TextBright}) {
            EXPECT_NEAR(t->_ScaleX, c.endX, 1e-4);
            EXPECT_NEAR(t->_ScaleY, c.endY, 1e-4);
        }
    }
}

}  // namespace
