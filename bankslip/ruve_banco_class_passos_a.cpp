// Steps several banks share: texts by code.
#include "bankslip/ruve_banco_class.h"

QString TRUVeBancoClass::TextoDoCodigo(std::initializer_list<CodigoTexto> ALinhas, int ACodigo) {
    for (const CodigoTexto& l : ALinhas)
        if (l.codigo == ACodigo)
            return QString::fromUtf8(l.texto);
    return QString();
}
