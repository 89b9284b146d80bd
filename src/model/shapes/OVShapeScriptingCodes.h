#pragma once

#include <QtGlobal>

// Scripts exchange a drawing object's stroke style and fill blend mode as
// four-character codes, each read as a big-endian 32-bit integer.
constexpr quint32 OVFourCharCode(const char (&code)[5])
{
    return quint32(quint8(code[0])) << 24 | quint32(quint8(code[1])) << 16 | quint32(quint8(code[2])) << 8
        | quint32(quint8(code[3]));
}

// "StNo" none, "BdSl" solid, "StCp" "StSt" "StLs" "StTh" "StTn" "StLD" the six
// dash presets (styles 2 to 7), "StCt" a custom dash (8). A style without a
// code reads as "StNo"; a code without a style gives style 0.
quint32 OVScriptingCodeForStrokeStyle(unsigned strokeStyle);
unsigned OVStrokeStyleForScriptingCode(quint32 code);

// "nmBd" normal (0), "mpBd" multiply (1), "dkBd" darken (4), "ltBd" lighten
// (5), "clBd" color (14). Any other mode reads as "nmBd"; an unknown code
// gives 0.
quint32 OVScriptingCodeForBlendMode(int blendMode);
int OVBlendModeForScriptingCode(quint32 code);
