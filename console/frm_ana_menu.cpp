#include "console/frm_ana_menu.h"
