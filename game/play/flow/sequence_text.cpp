// What the flow's sequences share.
#include "game/play/flow/sequence_text.h"

#include "engine/graphics/layer.h"
#include "game/base/globals.h"

TextRef NewSequenceText(std::string_view text, int32_t lineSpace, int32_t layer, float x, float y, float scale)
{
    // A text on the given layer in GameFont, laid out with the centred-with-shadow flags and the
    // given line spacing.
    TextRef entity = TText::New();
    entity->AttachToLayer(layer);
    entity->Font = GameFont;
    entity->SetText(lineSpace, text, CENTRED_WITH_SHADOW);
    entity->Position(x, y);
    entity->Scale(scale);
    return entity;
}

TextRef NewHiddenSequenceText(std::string_view text, int32_t lineSpace, int32_t layer, float x, float y, float scale)
{
    TextRef entity = NewSequenceText(text, lineSpace, layer, x, y, scale);
    // Transparent and hidden together, so the text shows nothing until its own Fx_AutoShow makes
    // it visible and an alpha fade brings it in.
    entity->Alpha(0.0f);
    entity->Hide();
    return entity;
}

int32_t LayerOf(const tENTITY& entity)
{
    return entity._Layer ? entity._Layer->_ID : 0;
}
