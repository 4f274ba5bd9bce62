#pragma once

#include "bankslip/banks/ruve_banco_abc_brasil.h"
#include "bankslip/banks/ruve_banco_ailos.h"
#include "bankslip/banks/ruve_banco_amazonia.h"
#include "bankslip/banks/ruve_banco_asaas.h"
#include "bankslip/banks/ruve_banco_banese.h"
#include "bankslip/banks/ruve_banco_banestes.h"
#include "bankslip/banks/ruve_banco_banrisul.h"
#include "bankslip/banks/ruve_banco_bic.h"
#include "bankslip/banks/ruve_banco_bradesco.h"
#include "bankslip/banks/ruve_banco_bradesco_sicoob.h"
#include "bankslip/banks/ruve_banco_brasil_sicoob.h"
#include "bankslip/banks/ruve_banco_brb.h"
#include "bankslip/banks/ruve_banco_bs2.h"
#include "bankslip/banks/ruve_banco_caixa.h"
#include "bankslip/banks/ruve_banco_caixa_sicob.h"
#include "bankslip/banks/ruve_banco_citibank.h"
#include "bankslip/banks/ruve_banco_cora.h"
#include "bankslip/banks/ruve_banco_credisan.h"
#include "bankslip/banks/ruve_banco_credisis.h"
#include "bankslip/banks/ruve_banco_cresol.h"
#include "bankslip/banks/ruve_banco_daycoval.h"
#include "bankslip/banks/ruve_banco_hsbc.h"
#include "bankslip/banks/ruve_banco_itau.h"
#include "bankslip/banks/ruve_banco_mercantil.h"
#include "bankslip/banks/ruve_banco_nordeste.h"
#include "bankslip/banks/ruve_banco_pefisa.h"
#include "bankslip/banks/ruve_banco_pine.h"
#include "bankslip/banks/ruve_banco_rendimento.h"
#include "bankslip/banks/ruve_banco_safra.h"
#include "bankslip/banks/ruve_banco_safra_bradesco.h"
#include "bankslip/banks/ruve_banco_santander.h"
#include "bankslip/banks/ruve_banco_sicoob.h"
#include "bankslip/banks/ruve_banco_sicredi.h"
#include "bankslip/banks/ruve_banco_sofisa.h"
#include "bankslip/banks/ruve_banco_sulcredi.h"
#include "bankslip/banks/ruve_banco_unicred.h"
#include "bankslip/banks/ruve_banco_uniprime.h"
#include "bankslip/banks/ruve_banco_vortx.h"
#include "bankslip/banks/ruve_banco_votorantim.h"
#include "bankslip/banks/ruve_bancos_digitais_correspondentes.h"
#include "bankslip/ruve_banco_class.h"

// Bank classes that so far differ from the generic layout only by number, correspondent and name. A bank that
// gains its own layout moves to a file of its own and keeps its place in the selector.
#define TALVEX_BANCO_IDENTIDADE(Class, Base)                                                                 \
    class Class : public Base {                                                                              \
    public:                                                                                                  \
        explicit Class(TRUVeBanco* AOwner);                                                                  \
        QString ClassName() const override { return QStringLiteral(#Class); }                                \
    };


#undef TALVEX_BANCO_IDENTIDADE
