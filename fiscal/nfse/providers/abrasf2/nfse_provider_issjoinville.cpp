#include "fiscal/nfse/providers/abrasf2/nfse_provider_issjoinville.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

using namespace providers::abrasf2;

} // namespace

namespace providers {

bool TRUVeNFSeProviderISSJoinville204::Homologacao() const {
    return Owner().Configuracoes().WebServices().Ambiente == TRUVeTipoAmbiente::taHomologacao;
}

QString TRUVeNFSeProviderISSJoinville204::NameSpaceDoAmbiente() const {
    const TConfigWebServices& w = ConfigWebServices;
    return (Homologacao() ? w.Homologacao() : w.Producao()).XMLNameSpace.trimmed();
}

QString TRUVeNFSeProviderISSJoinville204::GetSchemaPath() {
    return TRUVeNFSeProviderABRASFv2::GetSchemaPath() +
           (Homologacao() ? QStringLiteral("Homologacao/") : QStringLiteral("Producao/"));
}

bool TRUVeNFSeProviderISSJoinville204::DefinirNameSpaces(TNFSeWebserviceResponse& R) {
    const QString ns = NameSpaceDoAmbiente();
    if (ns.isEmpty()) {
        AdicionarErro(
            R, QStringLiteral("X011"),
            QStringLiteral("A tabela de cidades não informa o namespace das mensagens do ISSJoinville "
                           "para o ambiente configurado (chave %1); informe-o na configuração da "
                           "cidade. Nada foi enviado.")
                .arg(ChaveCidade(TValorCidade::vcXMLNameSpace, Homologacao())));
        return false;
    }
    DefinirTodosNameSpaces(ns);
    return true;
}

void TRUVeNFSeProviderISSJoinville204::PrepararEmite(TNFSeEmiteResponse& R) {
    if (DefinirNameSpaces(R))
        TRUVeNFSeProviderABRASFv2::PrepararEmite(R);
}

void TRUVeNFSeProviderISSJoinville204::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    if (DefinirNameSpaces(R))
        TRUVeNFSeProviderABRASFv2::PrepararConsultaLoteRps(R);
}

void TRUVeNFSeProviderISSJoinville204::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (DefinirNameSpaces(R))
        TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(R);
}

void TRUVeNFSeProviderISSJoinville204::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    if (DefinirNameSpaces(R))
        TRUVeNFSeProviderABRASFv2::PrepararCancelaNFSe(R);
}

void TRUVeNFSeProviderISSJoinville204::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    // What an answer that cannot be read leaves: the batch still being processed.
    if (!R.ArquivoRetorno.trimmed().isEmpty())
        R.Situacao = QStringLiteral("3");
    LerRetorno(R, [&](No raiz) {
        R.Situacao = texto(raiz, lote::ConsultarSituacaoLoteRpsResposta::Situacao);
        int ordem = 0;
        for (const TRUVeXmlNode* comp : CompNfseDaLista(filho(raiz, nota::ListaNfse), R)) {
            ++ordem;
            const No nfse = filho(comp, nota::Nfse);
            const char* falta = !nfse                               ? nota::Nfse
                                : !filho(nfse, nota::InfNfse::nome) ? nota::InfNfse::nome
                                                                    : nullptr;
            if (falta || !ArmazenarNFSeRetornada(nfse, comp, R)) {
                AdicionarErro(
                    R, QStringLiteral("X203"),
                    QStringLiteral("Não foi retornado nenhuma NFSe: a CompNfse %1 da resposta não "
                                   "tem %2; as notas antes dela foram lidas.")
                        .arg(ordem)
                        .arg(falta ? QString::fromLatin1(falta) : QStringLiteral("a identificação do RPS")));
                return;
            }
            R.Situacao = QStringLiteral("4");
        }
    });
}

} // namespace providers

} // namespace talvex::nfse
