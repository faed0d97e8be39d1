#include "bonuses/Bonus_Scr.hpp"

#include "platform/core/Inspector.hpp"

namespace treadfire {

int Bonus_Scr::Current_status_tank = 0;

TF_STATIC(Bonus_Scr, Current_status_tank);

}  // namespace treadfire
