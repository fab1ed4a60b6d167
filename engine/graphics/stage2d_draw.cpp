// Tiled and gridded drawing through the driver's quad batch: one quad per copy or cell, all
// through the transform cached by EnableCustomPoly.
#include <algorithm>

#include "engine/graphics/stage2d.h"
#include "engine/graphics/texture_fx.h"
#include "engine/platform/image.h"

namespace {

// _VD_ = the rectangle's corners top-left, top-right, bottom-right, bottom-left, in place.
void SetQuad(float x, float y, float w, float h)
{
    // Writes all eight entries of _VD_ with no size check, so CreateTables must have run first.
    float* d = Stage2D::_VD_.data();
    d[0] = x, d[1] = y, d[2] = x + w, d[3] = y, d[4] = x + w, d[5] = y + h, d[6] = x, d[7] = y + h;
}

constexpr float kAtRest[8] = {0, 0, 0, 0, 0, 0, 0, 0};

// The grid's cell, or no displacement where the grid is smaller than the area it moves.
const float* CellOrRest(const DEFORM_FX& grid, int32_t r, int32_t c)
{
    // For example, a 3 x 2 tiling over a 1 x 1 grid moves only the copy at row 0, column 0; the
    // others draw undisplaced.
    return r < grid.deformy && c < grid.deformx ? grid.Cell(r, c) : kAtRest;
}

}  // namespace

int32_t Stage2D::DrawImageTile(platform::TImage& image, float x, float y, float w, float h, int32_t frame)
{
    platform::TImageFrame* f = image.Frame(frame);
    // Returns before the divisions below when the image has no size.
    if (!f || image.width <= 0 || image.height <= 0) return 0;
    Validate(f);
    const float iw = static_cast<float>(image.width), ih = static_cast<float>(image.height);
    SetQuad(-w * 0.5f, -h * 0.5f, w, h);
    DrawQuadBegin();
    // The uv span is w / iw texture widths: w = 96 over a 32-wide image draws the texture three
    // times across, starting at _SU_.
    DrawQuad(_SU_, _SV_, _SU_ + w / iw, _SV_ + h / ih, x + _OX_, y + _OY_);
    DrawQuadEnd();
    return 0;
}

int32_t Stage2D::DrawPolyImageTile(platform::TImage& image, float x, float y, float w, float h, const DEFORM_FX& grid,
                                   const std::vector<std::vector<int32_t>>& tiling, float lastWidth, float lastHeight,
                                   int32_t frame)
{
    platform::TImageFrame* f = image.Frame(frame);
    // The column count comes from the first row; an empty tiling draws nothing.
    if (!f || tiling.empty() || tiling[0].empty()) return 0;
    Validate(f);
    const int32_t rows = static_cast<int32_t>(tiling.size()), cols = static_cast<int32_t>(tiling[0].size());
    const float iw = static_cast<float>(image.width), ih = static_cast<float>(image.height);
    const float rowWidth = iw * cols;
    float px = x + _OX_, py = y + _OY_;
    // Centres the whole area on the drawing point, corrected by the image handle; index 0 is the x
    // shift and index 1 the y shift.
    const float shift[2] = {w * 0.5f - image.handleX, h * 0.5f - image.handleY};
    const float uLast = lastWidth / iw, vLast = lastHeight / ih;
    // How far a cut copy's right and bottom edges move in: iw = 32, lastWidth = 20 gives cutW = 12
    // and uLast = 0.625.
    const float cutW = iw - std::min(iw, lastWidth), cutH = ih - std::min(ih, lastHeight);
    float* d = _VD_.data();
    DrawQuadBegin();
    for (int32_t r = 0; r < rows; ++r) {
        const std::vector<int32_t>& row = tiling[r];
        for (int32_t c = 0; c < cols; ++c) {
            const float* cell = CellOrRest(grid, r, c);
            // Base corners from _VT_, plus the cell's displacement, minus the x or y shift chosen
            // by i % 2.
            for (int32_t i = 0; i < 8; ++i) d[i] = _VT_[i] + cell[i] - shift[i % 2];
            float right = 1 + _SU_, bottom = 1 + _SV_;
            // Columns beyond a short row's length count as uncut.
            const int32_t flag = c < static_cast<int32_t>(row.size()) ? row[c] : 0;
            if (flag & 1) {
                // Indices 2 and 4 are the x values of the top-right and bottom-right corners.
                d[2] -= cutW;
                d[4] -= cutW;
                right = uLast + _SU_;
            }
            if (flag & 2) {
                d[5] -= cutH;
                d[7] -= cutH;
                bottom = vLast + _SV_;
            }
            DrawQuad(_SU_, _SV_, right, bottom, px, py);
            // Steps one image width along the transformed x axis; with no rotation (_IX_ 1, _JX_
            // 0) px advances by iw.
            px += iw * _IX_;
            py += iw * _JX_;
        }
        // Back to the row's start and one image height along the transformed y axis: with no
        // rotation, three 32-wide columns advance px by 96 and this takes 96 off again.
        px += ih * _IY_ - rowWidth * _IX_;
        py += ih * _JY_ - rowWidth * _JX_;
    }
    DrawQuadEnd();
    return 0;
}

int32_t Stage2D::DrawPolyImageGrid(platform::TImage& image, float x, float y, const DEFORM_FX& grid, int32_t frame)
{
    platform::TImageFrame* f = image.Frame(frame);
    if (!f) return 0;
    Validate(f);
    const std::array<float, 4> uv = GetUV(f);
    const int32_t rows = grid.deformy, cols = grid.deformx;
    // SetDeform keeps both counts at least 1, so these divisions are never by zero; 64 pixels over
    // 4 columns gives 16-pixel cells, each a quarter of the frame's u span.
    const float cw = static_cast<float>(image.width) / cols, ch = static_cast<float>(image.height) / rows;
    const float du = (uv[2] - uv[0]) / cols, dv = (uv[3] - uv[1]) / rows;
    const float px = x + _OX_, py = y + _OY_;
    float* d = _VD_.data();
    DrawQuadBegin();
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            // Rebuilt for each cell, then displaced, with the handle moved onto the drawing point;
            // every cell shares px, py and differs only in its corners.
            SetQuad(c * cw - image.handleX, r * ch - image.handleY, cw, ch);
            const float* cell = grid.Cell(r, c);
            for (int32_t i = 0; i < 8; ++i) d[i] += cell[i];
            const float left = uv[0] + c * du, top = uv[1] + r * dv;
            DrawQuad(left, top, left + du, top + dv, px, py);
        }
    }
    DrawQuadEnd();
    return 0;
}
