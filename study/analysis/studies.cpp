#include "study/form1.h"

namespace zelvora {

void Form1::Zeros_Click() {}
void Form1::Positiva_Click() {}
void Form1::Negativa_Click() {}
void Form1::Crescente_Click() {}
void Form1::Decrescente_Click() {}
void Form1::ConcavidadeCima_Click() {}
void Form1::ConcavidadeBaixo_Click() {}
void Form1::Par_Click() {}
void Form1::Ímpar_Click() {}
void Form1::MáximosRelativos_Click() {}
void Form1::MínimosRelativos_Click() {}
void Form1::PontosInflexão_Click() {}
void Form1::AssVerticais_Click() {}
void Form1::AssHorizDireita_Click() {}
void Form1::AssHorizEsquerda_Click() {}
void Form1::AssOblíquas_Click() {}
void Form1::Parar_Click() {}
void Form1::Continuar_Click() {}
void Form1::ResetA_Click() {}
void Form1::ResetB_Click() {}

} // namespace zelvora
