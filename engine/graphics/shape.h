// Shapes: untextured filled polygons built from a keyword ("STAR", "CIRCLE", "DOTRING",
// "RECTANGLE") or handed over ready-made. Shape fills in the entity colour; StageShape carries one
// packed 0xAARRGGBB colour per vertex for gradients and radial fills.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/entity.h"

// Polygons as flat x0, y0, x1, y1, ... lists relative to the shape's centre.
using PolyArray = std::vector<std::vector<float>>;
using PolyList = std::shared_ptr<PolyArray>;
// One list of packed 0xAARRGGBB colours per polygon, one per vertex.
using ColorArray = std::vector<std::vector<int32_t>>;
using ColorList = std::shared_ptr<ColorArray>;

// What a shape is built from: ready-made polygons or a keyword.
struct ShapeSource {
    ShapeSource(const char* keyword) : keyword(keyword) {}
    ShapeSource(std::string_view keyword) : keyword(keyword) {}
    ShapeSource(PolyList polys) : polys(std::move(polys)) {}

    std::string keyword;
    PolyList polys;
};

class tShapeClass : public tENTITY {
public:
    std::string _Type;
    PolyList _Polys = std::make_shared<PolyArray>();

    int32_t Draw() override;
    virtual int32_t DrawMe() = 0;
    // Replaces the geometry; an unknown keyword is fatal, a count below the minimum builds nothing.
    void LoadPoly(const ShapeSource& source, float first, float second, float third,
                  const std::vector<int32_t>& offsets = {});

protected:
    // Copies share the geometry (and colours) with their source, then join its layer at the head.
    void ShareInto(tShapeClass& copy) const;
};

class Shape : public tShapeClass {
public:
    static std::shared_ptr<Shape> Load(const ShapeSource& source, float first, float second, float third,
                                       const std::vector<int32_t>& offsets = {});

    EntityRef Copy() override;
    Shape* AttachToLayer(int32_t n) override;
    int32_t DrawMe() override;
};

class StageShape : public tShapeClass {
public:
    ColorList _Colors = std::make_shared<ColorArray>();

    static std::shared_ptr<StageShape> Load(const ShapeSource& source, float first, float second, float third);
    // A filled rectangle, c1 along the top edge and c2 along the bottom.
    static std::shared_ptr<StageShape> LoadGradient(float width, float height, int32_t c1, int32_t c2);
    // A filled circle: the centre colour in the middle, the rim colours in turn around it.
    static std::shared_ptr<StageShape> LoadRadial(float radius, int32_t segments, int32_t centre,
                                                  int32_t e1 = static_cast<int32_t>(NOT_GIVEN),
                                                  int32_t e2 = static_cast<int32_t>(NOT_GIVEN),
                                                  int32_t e3 = static_cast<int32_t>(NOT_GIVEN));

    int32_t SetGradient(int32_t c1, int32_t c2);
    EntityRef Copy() override;
    StageShape* AttachToLayer(int32_t n) override;
    int32_t DrawMe() override;
};

// A vertex colour tinted by the entity colour (0 to 255 each) and scaled by the drawing alpha.
int32_t TintColor(int32_t argb, const std::array<int32_t, 3>& rgb, float alpha);
