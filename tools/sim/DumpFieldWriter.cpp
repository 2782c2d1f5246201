// Field values as dump JSON.
#include "tools/sim/DumpFieldWriter.h"

#include "engine/format/JsonNumbers.h"

// Turns floats, vectors and colours into dump JSON, passing each component through number, which
// keeps a null from floatToJson as null; sizes and colours are dropped unless looks_ is set.
nlohmann::ordered_json DumpFieldWriter::number(float v) {
    nlohmann::json j = engine::floatToJson(v);
    return j.is_null() ? nlohmann::ordered_json() : nlohmann::ordered_json(j.get<double>());
}

nlohmann::ordered_json DumpFieldWriter::vector(engine::Vec3 v) { return {number(v.x), number(v.y), number(v.z)}; }

void DumpFieldWriter::field(const char* name, engine::Vec2& v) {
    if (looks_) (*out_)[name] = {number(v.x), number(v.y)};
}

void DumpFieldWriter::field(const char* name, engine::Color& v) {
    if (looks_) (*out_)[name] = {number(v.r), number(v.g), number(v.b), number(v.a)};
}
