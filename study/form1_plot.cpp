#include "study/form1.h"

namespace zelvora {

void Form1::Desenhar_Click() {}
void Form1::ApagarGráfico_Click() {}
void Form1::CorGráfico_Click() {}
void Form1::CorFundo_Click() {}
void Form1::EixosRad_Click() {}

} // namespace zelvora
