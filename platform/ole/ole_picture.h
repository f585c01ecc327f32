// Loading a picture from a stream.
#pragma once

#include "platform/ole/ipicture.h"
#include "platform/ole/istream.h"

// The largest picture stream OleLoadPicture takes, in bytes.
inline constexpr ULONG kMaxPictureStreamBytes = 16u << 20;

// Reads a JPEG from lpstream — lSize bytes, or with 0 up to the stream's end — and decodes it
// into a new picture with one reference, stored in *lplpvObj. riid must be IID_IPicture.
// fRunmode has no meaning for still pictures. Streams beyond kMaxPictureStreamBytes, damaged or
// truncated data, and JPEGs of other than three colour components are refused with a failure
// code and a null *lplpvObj.
HRESULT OleLoadPicture(IStream* lpstream, LONG lSize, BOOL fRunmode, REFIID riid, void** lplpvObj);
