#include "bankslip/banks/ruve_bancos_identidade.h"

// Number, correspondent and name each class reports when it is created.
#define TALVEX_BANCO_IDENTIDADE_CTOR(Class, Base, Numero, Correspondente, Nome)                              \
    Class::Class(TRUVeBanco* AOwner) : Base(AOwner) {                                                        \
        fpNumero = Numero;                                                                                   \
        fpNumeroCorrespondente = Correspondente;                                                             \
        fpNome = QStringLiteral(Nome);                                                                       \
    }

TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoMercantil, TRUVeBancoClass, 389, 0, "Banco Mercantil")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoHSBC, TRUVeBancoClass, 399, 0, "HSBC")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoNordeste, TRUVeBancoClass, 4, 0, "Banco do Nordeste")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoPine, TRUVeBancoClass, 643, 0, "Pine")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoSofisaSantander, TRUVeBancoClass, 33, 637, "Banco Sofisa")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoVotorantim, TRUVeBancoClass, 655, 0, "Banco Votorantim")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoPefisa, TRUVeBancoClass, 174, 0, "PEFISA")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoSofisa, TRUVeBancoClass, 637, 0, "Banco Sofisa")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoPineBradesco, TRUVeBancoPine, 237, 643, "Bradesco")

#undef TALVEX_BANCO_IDENTIDADE_CTOR
