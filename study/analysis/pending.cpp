/*
 * Gives the maxima, minima, inflection and asymptote click handlers empty bodies, so those options
 * start no study.
 */
#include "study/form1.h"

namespace zelvora {

void Form1::MáximosRelativos_Click() {}
void Form1::MínimosRelativos_Click() {}
void Form1::PontosInflexão_Click() {}
void Form1::AssVerticais_Click() {}
void Form1::AssHorizDireita_Click() {}
void Form1::AssHorizEsquerda_Click() {}
void Form1::AssOblíquas_Click() {}

} // namespace zelvora
