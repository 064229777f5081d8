// A sprite sheet: frames added by name with a size in points and a draw callback, shelf-packed
// untrimmed and unrotated with padding, written as <base>.png|.pvr + <base>.plist and the -hd
// twins (same layout at twice the pixel size, each frame drawn again at scale 2), and
// registered in the manifest. Column sheets (ribbons) lay frames side by side as full-height
// columns so each tiles vertically. Does not decide what frames a sheet holds: modules do.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

class Context;

struct t_sheetOptions {
    bool pvr = false;         // picture as uncompressed PVR v3 RGBA8888 instead of PNG
    bool powerOfTwo = false;  // both sides powers of two
    bool additive = false;    // manifest flag only: drawn with additive blending
    int columnHeight = 0;     // > 0: a column sheet of this height (a power of two)
    int padding = 2;          // pixels between frames and at the edges (phone size)
    int maxWidth = 2048;      // phone pixels
    bool hd = true;           // also write the -hd twin
};

class SheetBuilder {
public:
    explicit SheetBuilder(std::string base, t_sheetOptions options = {});

    // Size in points (phone pixels). The canvas given to draw is exactly the frame.
    void add(const std::string& name, int width, int height, DrawFn draw);
    // A full-height column of a column sheet; width is the drawn width in points.
    void addColumn(const std::string& name, int width, DrawFn draw);

    size_t frameCount() const { return m_frames.size(); }
    // Packs, draws (in parallel), writes and registers. False, with the failure recorded in
    // the context, on a duplicate or empty frame or when the frames do not fit.
    bool write(Context& ctx);

private:
    struct t_frame {
        std::string name;
        int w = 0, h = 0;
        DrawFn draw;
        int x = 0, y = 0;  // packed, phone pixels
    };
    // Places every frame for a sheet width; answers the used height.
    int shelfPack(int width, std::vector<t_frame>& frames) const;
    bool pack(Context& ctx, int& width, int& height);
    bool writeOne(Context& ctx, int scale, int width, int height);

    std::string m_base;
    t_sheetOptions m_options;
    std::vector<t_frame> m_frames;
};

}  // namespace assetgen
