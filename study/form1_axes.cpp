#include "study/form1.h"

namespace zelvora {

void Form1::DesenharEixos_Click() {}

} // namespace zelvora
