#include "fiscal/nfse/providers/proprio/nfse_provider_bauhaus.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_bauhaus.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

using namespace json_nota;
using Json = TRUVeJSONObject;

namespace {

// The Base64 of the municipality's compressed XML, inflated within the documents' size limit.
QString descompactar(const QString& b64) {
    const auto r =
        QByteArray::fromBase64Encoding(b64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        throw ERUVeDFeException(QStringLiteral("XmlCompactado não é Base64 válido."));
    try {
        return QString::fromUtf8(DFeDescompactar(r.decoded, talvex::dfe::TamanhoMaximoXml()));
    } catch (const ERUVeException& e) {
        throw ERUVeDFeException(QStringLiteral("XmlCompactado inválido ou maior que %1 bytes: %2")
                                    .arg(talvex::dfe::TamanhoMaximoXml())
                                    .arg(e.Message()));
    }
}

} // namespace

// --- the writer --------------------------------------------------------------------------------------------

const leiaute::Ganchos& TNFSeW_Bauhaus::Ganchos() {
    static const leiaute::Ganchos ganchos = [] {
        leiaute::Ganchos g;
        Inteiros(g);
        g.codigos("natureza", &NaturezaOperacaoToStr, &StrToNaturezaOperacao)
            .tabela<TTipoPessoa>("tipoPessoa", campos::bauhaus::codigos::tipoPessoa)
            .par("retido", TnfseSituacaoTributaria::stRetencao, "S", TnfseSituacaoTributaria::stNormal, "N");
        g.escritoTexto("dataEmissao", [](const Contexto& c) {
            const QDateTime& d = c.nota.DataEmissao;
            return d.isValid() && d.date() > QDate(1899, 12, 30)
                       ? d.date().toString(QStringLiteral("yyyy-MM-dd"))
                       : QString();
        });
        return g;
    }();
    return ganchos;
}

bool TNFSeW_Bauhaus::GerarXml() {
    LinhasTxt().clear();
    LinhasTxt() << leiaute::textoJson(*this, campos::bauhaus::leiautes::rps, *NFSe, Ganchos());
    return true;
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderBauhaus::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (pedido::falta(R, {{c.NumeroNFSe, "X108", "Número da NFSe não informado."},
                          {c.NumeroNFSeSubst, "X135", "Número da NFSe Substituta não informado."},
                          {c.MotCancelamento, "X110", "Motivo do Cancelamento não informado."}}))
        return;
    CorpoCancelamento(R);
}

void TRUVeNFSeProviderBauhaus::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    TratarRetornoCancelamento(R);
}

void TRUVeNFSeProviderBauhaus::LerAnexosConsulta(const Json& d, TNFSeWebserviceResponse& R) {
    const QString compactado = d.AsString("XmlCompactado");
    if (compactado.trimmed().isEmpty())
        return;
    try {
        // Base64 of the compressed XML, inflated within the documents' size limit.
        const QString xml = RemoverEspacosEntreTags(
            ExtrairConteudoTag(descompactar(compactado), QStringLiteral("ComplNfse"), true, true));
        if (xml.trimmed().isEmpty()) {
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
            return;
        }
        TRUVeXmlDocument doc;
        doc.LoadFromXml(xml);
        TConfiguracoesNFSe& c = Owner().Configuracoes();
        QString nome = R.NumeroNota + R.SerieNota;
        if (c.Arquivos().NomeLongoNFSe) {
            bool ok = false;
            const qint64 numero = R.NumeroNota.toLongLong(&ok);
            nome = MontarIdentificadorAAMM(c.WebServices().UFCodigo(), R.Data,
                                           talvex::text::onlyDigits(c.Geral().Emitente.CNPJ), 56,
                                           ok ? numero : 0);
        }
        // Saved as an XML NFS-e file, the notes staying JSON; the name is made safe by the saving.
        const TFormatoArq formato = ConfigGeral.FormatoArqNota;
        ConfigGeral.FormatoArqNota = TFormatoArq::tfaXml;
        try {
            GravarArquivoNFSeDados(nome, xml.toUtf8());
        } catch (...) {
            ConfigGeral.FormatoArqNota = formato;
            throw;
        }
        ConfigGeral.FormatoArqNota = formato;
    } catch (const ERUVeException& e) {
        AdicionarErro(R, QStringLiteral("X999"), QStringLiteral("Erro de Conexão: ") + e.Message());
    } catch (const std::exception& e) {
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("Erro de Conexão: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace providers

} // namespace talvex::nfse
