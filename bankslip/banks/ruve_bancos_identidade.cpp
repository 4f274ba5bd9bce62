#include "bankslip/banks/ruve_bancos_identidade.h"

// Number, correspondent and name each class reports when it is created.
#define TALVEX_BANCO_IDENTIDADE_CTOR(Class, Base, Numero, Correspondente, Nome)                              \
    Class::Class(TRUVeBanco* AOwner) : Base(AOwner) {                                                        \
        fpNumero = Numero;                                                                                   \
        fpNumeroCorrespondente = Correspondente;                                                             \
        fpNome = QStringLiteral(Nome);                                                                       \
    }


#undef TALVEX_BANCO_IDENTIDADE_CTOR
