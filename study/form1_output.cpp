#include "study/form1.h"

namespace zelvora {

void Form1::CopiarFunção_Click() {}
void Form1::GuardarGráfico_Click() {}
void Form1::VerCoordenadas_Click() {}
void Form1::Picture1_MouseMove(float, float) {}
void Form1::Picture2_MouseMove(float, float) {}
void Form1::Frame5_MouseMove() {}
void Form1::Frame6_MouseMove() {}

} // namespace zelvora
