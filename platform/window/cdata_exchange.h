// The data exchange between a dialog and its controls; the game's dialogs exchange nothing.
#pragma once

class CDataExchange {};
