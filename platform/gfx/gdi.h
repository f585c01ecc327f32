// The drawing objects behind HGDIOBJ handles: making, checking and deleting them.
// Every bitmap, pen and brush of the layer is made here, so that a handle can be checked.
#pragma once

#include "platform/core/win_types.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/surface.h"

// Largest side and area of a bitmap the layer makes; larger requests are refused.
constexpr int kMaxBitmapSide = 16384;
constexpr long long kMaxBitmapPixels = 1LL << 26;

// A device-compatible (32-bit) bitmap of the given size, black; null if the size is out of range.
HBITMAP CreateDeviceBitmap(int width, int height);
// The same with the given pixels (for image loaders); null if its size is out of range.
HBITMAP CreateDeviceBitmap(Surface pixels);
// Only PS_SOLID pens of width 0 or 1 are drawn; other pens are refused (null).
HPEN CreatePenObject(int style, int width, COLORREF color);
HBRUSH CreateBrushObject(COLORREF color);

// The stock objects a new DC starts with; they are never deleted.
HBITMAP StockBitmap();
HPEN StockPen();
bool IsStockObject(HGDIOBJ h);

// False for null, for deleted objects and for handles of anything else.
bool IsLiveObject(HGDIOBJ h);
// The object behind a live handle, else null; the typed ones also null for another kind.
GdiObject* ObjectOf(HGDIOBJ h);
BitmapObject* BitmapOf(HGDIOBJ h);
PenObject* PenOf(HGDIOBJ h);
BrushObject* BrushOf(HGDIOBJ h);

// The wrapper of an object: the CGdiObject attached to it, else a temporary one of the object's
// kind (CBitmap, CPen, CBrush) that lives as long as the object. Null for a dead handle.
class CGdiObject;
CGdiObject* WrapperOf(HGDIOBJ h);
// Records the CGdiObject attached to an object; ClearWrapper forgets it if it is that one.
void SetWrapper(HGDIOBJ h, CGdiObject* wrapper);
void ClearWrapper(HGDIOBJ h, const CGdiObject* wrapper);

// Deletes an object. Refused (FALSE) for null, deleted, stock and selected objects: a bitmap
// or pen must be selected out of every DC first.
BOOL DeleteObject(HGDIOBJ h);

// For a bitmap: fills a BITMAP (32 bits per pixel, width * 4 bytes per row) when nCount is at
// least its size, and answers the bytes written; with a null buffer answers the size needed.
// 0 for anything else.
int GetObject(HGDIOBJ h, int nCount, LPVOID lpObject);
