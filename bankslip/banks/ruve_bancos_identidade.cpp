#include "bankslip/banks/ruve_bancos_identidade.h"

// Number, correspondent and name each class reports when it is created.
#define TALVEX_BANCO_IDENTIDADE_CTOR(Class, Base, Numero, Correspondente, Nome)                              \
    Class::Class(TRUVeBanco* AOwner) : Base(AOwner) {                                                        \
        fpNumero = Numero;                                                                                   \
        fpNumeroCorrespondente = Correspondente;                                                             \
        fpNome = QStringLiteral(Nome);                                                                       \
    }

TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeCaixaEconomicaSICOB, TRUVeBancoClass, 104, 0, "Caixa Economica Federal")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoMercantil, TRUVeBancoClass, 389, 0, "Banco Mercantil")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoBanestes, TRUVeBancoClass, 21, 0, "Banestes")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoHSBC, TRUVeBancoClass, 399, 0, "HSBC")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoNordeste, TRUVeBancoClass, 4, 0, "Banco do Nordeste")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoBic, TRUVeBancoClass, 237, 0, "Bradesco")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoBradescoSICOOB, TRUVeBancoClass, 237, 756, "Bradesco")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoSafraBradesco, TRUVeBancoClass, 237, 422, "Banco Safra")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoAilos, TRUVeBancoClass, 85, 0, "AILOS")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoAmazonia, TRUVeBancoClass, 3, 0, "Banco da Amazônia")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoABCBrasil, TRUVeBancoClass, 246, 0, "ABC Brasil")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoDaycoval, TRUVeBancoClass, 707, 0, "Banco Daycoval")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoPine, TRUVeBancoClass, 643, 0, "Pine")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoRendimento, TRUVeBancoClass, 633, 0, "RENDIMENTO")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoSofisaSantander, TRUVeBancoClass, 33, 637, "Banco Sofisa")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoBS2, TRUVeBancoClass, 218, 0, "Banco Bs2")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoVotorantim, TRUVeBancoClass, 655, 0, "Banco Votorantim")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoPefisa, TRUVeBancoClass, 174, 0, "PEFISA")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoSulcredi, TRUVeBancoClass, 322, 0, "SULCREDI")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoCredisan, TRUVeBancoClass, 89, 0, "CREDISANCED")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoSofisa, TRUVeBancoClass, 637, 0, "Banco Sofisa")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoVortx, TRUVeBancoClass, 310, 0, "VORTX")
TALVEX_BANCO_IDENTIDADE_CTOR(TRUVeBancoPineBradesco, TRUVeBancoPine, 237, 643, "Bradesco")

#undef TALVEX_BANCO_IDENTIDADE_CTOR
