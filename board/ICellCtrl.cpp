#include "board/ICellCtrl.h"

constinit CellCtrl::CellCtrlNull CellCtrl::Null;
