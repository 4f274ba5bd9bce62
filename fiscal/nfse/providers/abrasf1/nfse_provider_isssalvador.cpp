/*
 * Adapts the ABRASF 1.00 family to Salvador: the writer and reader run the family's service step
 * and then handle three extra fields, while the provider refuses cancellation and reads the
 * emission receipt itself. Writer and reader use the same field definitions, so a change to one of
 * them affects both directions.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_isssalvador.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf1.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf1/campos_isssalvador.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// --- writer and reader -------------------------------------------------------------------------------------

bool TNFSeW_ISSSalvador::GerarXml() {
    // The city reads 100.00 only as 100; a value with a fraction keeps it.
    Opcoes().SuprimirDecimais = true;
    // The option has to be set before this call, which writes the values.
    return TNFSeW_ABRASFv1::GerarXml();
}

// Only the digits of the number count: 12/34 gives rps1234. The series takes no part, so equal
// numbers in two series get the same Id.
void TNFSeW_ISSSalvador::MontarIdRps() {
    NFSe->InfID.ID = QStringLiteral("rps") + SomenteDigitos(NFSe->IdentificacaoRps.Numero);
}

TNFSeW_ISSSalvador::No TNFSeW_ISSSalvador::GerarServico() {
    No g = TNFSeW_ABRASFv1::GerarServico();
    const TDadosServico& s = NFSe->Servico;
    // The list order is the element order in the XML, after all the family's children. A field for
    // which escreverCampo gives no node is skipped.
    for (auto [c, v] : {std::pair{&campos::isssalvador::NBS, s.CodigoNBS},
                        std::pair{&campos::isssalvador::cClassTrib, s.cClassTrib},
                        std::pair{&campos::isssalvador::INDOP, s.INDOP}})
        if (No n = talvex::dfe::escreverCampo(*this, *c, v, 0))
            g->AppendChild(std::move(n));
    return g;
}

void TNFSeR_ISSSalvador::LerServico(No ANode) {
    TNFSeR_ABRASFv1::LerServico(ANode);
    // ANode is the parent of the service group; without that group the three fields keep their
    // values.
    const No g = leitura_abrasf::filho(ANode, campos::abrasf1::Servico::grupo);
    if (!g)
        return;
    TDadosServico& s = NFSe->Servico;
    s.CodigoNBS = leitura_abrasf::texto(g, campos::isssalvador::NBS);
    s.cClassTrib = leitura_abrasf::texto(g, campos::isssalvador::cClassTrib);
    s.INDOP = leitura_abrasf::texto(g, campos::isssalvador::INDOP);
}

namespace providers {

using namespace abrasf2;

// No message is built and the family's version is not called; the outcome is error X001 and an
// idle status.
void TRUVeNFSeProviderISSSalvador::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    TNFSeEventoCollectionItem* e = R.Erros().Add();
    e->Codigo = QStringLiteral("X001");
    e->Descricao = QStringLiteral("Serviço não implementado pelo Provedor.");
    e->Correcao = QStringLiteral("O serviço de NFS-e da cidade não oferece o cancelamento (Cancelar NFSe): "
                                 "cancele a nota no portal da prefeitura.");
    Owner().SetStatus(TStatusRUVeNFSe::stNFSeIdle);
}

void TRUVeNFSeProviderISSSalvador::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerRetorno(R, [&](No raiz) {
        // The city dates the receipt "DD/MM/YYYY"; a date-time in the layout's form is read too.
        const QString recebimento = texto(raiz, recibo::DataRecebimento);
        if (!recebimento.isEmpty()) {
            // Only the first ten characters are tried: 05/03/2024 14:30 becomes 5 March 2024 at
            // the start of the day, its time dropped. 2024-03-05T14:30:00 fails this pattern and
            // goes to the layout's reader.
            const QDate d = QDate::fromString(recebimento.left(10), QStringLiteral("dd/MM/yyyy"));
            R.Data =
                d.isValid() ? d.startOfDay() : data(raiz, recibo::DataRecebimento, TRUVeTipoCampo::tcDatHor);
        }
        R.Protocolo = texto(raiz, recibo::Protocolo);
    });
    // Set outside the callback and after it, so errors added while reading count; a missing
    // protocol alone does not prevent success.
    R.Sucesso = R.Erros().Count() == 0;
}

} // namespace providers

} // namespace talvex::nfse
