#include "app/telas_relatorios.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "reports/sales/frm_compra_per.h"
#include "reports/sales/frm_compra_produto.h"
#include "reports/sales/frm_venda_forn_per.h"

void InstalarTelasRelatorios() {
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmvendafornper"), FormClass<Tfrmvendafornper>());
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmCompraProduto"), FormClass<TfrmCompraProduto>());
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmcompraper"), FormClass<Tfrmcompraper>());
}
