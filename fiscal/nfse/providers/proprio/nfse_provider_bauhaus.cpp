#include "fiscal/nfse/providers/proprio/nfse_provider_bauhaus.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

using namespace json_nota;
using Json = TRUVeJSONObject;

namespace {

template <class Alvo, size_t N>
void escreverChaves(Json& o, const TChave<Alvo> (&chaves)[N], const Alvo& origem) {
    for (const TChave<Alvo>& k : chaves) {
        const QString nome = QString::fromLatin1(k.nome);
        if (k.forma == TForma::fmInteiro)
            o.AddPair(nome, InteiroDoTexto(origem.*k.campo, QStringLiteral("O campo %1 do tomador").arg(nome),
                                           true));
        else
            o.AddPair(nome, origem.*k.campo);
    }
}

QString tipoPessoa(TTipoPessoa t) {
    switch (t) {
    case TTipoPessoa::tpPF:
        return QStringLiteral("F");
    case TTipoPessoa::tpPJforaPais:
        return QStringLiteral("E");
    default:
        return QStringLiteral("J");
    }
}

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

bool TNFSeW_Bauhaus::GerarXml() {
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    LinhasTxt().clear();
    const TNFSe& x = *NFSe;
    const TValores& v = x.Servico.Valores;
    Json raiz;
    Json& n = raiz.AddObject(QStringLiteral("DadosNota"));
    n.AddPair(QStringLiteral("MunicipioPrestacao"),
              InteiroDoTexto(x.Servico.CodigoMunicipio, QStringLiteral("O município da prestação")));
    n.AddPair(QStringLiteral("NaturezaOperacao"), InteiroDoTexto(NaturezaOperacaoToStr(x.NaturezaOperacao),
                                                                 QStringLiteral("A natureza da operação")));
    n.AddPair(QStringLiteral("IssRetido"),
              v.IssRetido == TnfseSituacaoTributaria::stRetencao ? QStringLiteral("S") : QStringLiteral("N"));
    n.AddPair(QStringLiteral("Observacoes"), x.OutrasInformacoes);
    Json& a = n.AddObject(QStringLiteral("Atividade"));
    a.AddPair(QStringLiteral("Codigo"),
              InteiroDoTexto(x.Servico.CodigoTributacaoMunicipio,
                             QStringLiteral("O código de tributação do município")));
    a.AddPair(QStringLiteral("CodigoCnae"), x.Servico.CodigoCnae);
    a.AddPair(QStringLiteral("CodigoLc116"), x.Servico.ItemListaServico);
    n.AddObject(QStringLiteral("Prestador"))
        .AddPair(QStringLiteral("InscricaoMunicipal"),
                 talvex::text::onlyDigits(x.Prestador.IdentificacaoPrestador.InscricaoMunicipal));
    Json& t = n.AddObject(QStringLiteral("Tomador"));
    t.AddPair(QStringLiteral("TipoPessoa"), tipoPessoa(x.Tomador.IdentificacaoTomador.Tipo));
    t.AddPair(QStringLiteral("NrDocumento"), x.Tomador.IdentificacaoTomador.CpfCnpj);
    t.AddPair(QStringLiteral("RazaoSocial"), x.Tomador.RazaoSocial);
    escreverChaves(t.AddObject(QStringLiteral("Endereco")), kEndereco, x.Tomador.Endereco);
    escreverChaves(t.AddObject(QStringLiteral("Contato")), kContato, x.Tomador.Contato);
    Json& r = n.AddObject(QStringLiteral("Rps"));
    r.AddPair(QStringLiteral("Numero"),
              InteiroDoTexto(x.IdentificacaoRps.Numero, QStringLiteral("O número do RPS")));
    r.AddPair(QStringLiteral("Serie"),
              InteiroDoTexto(x.IdentificacaoRps.Serie, QStringLiteral("A série do RPS")));
    r.AddPair(QStringLiteral("Tipo"), 1);
    const bool comData = x.DataEmissao.isValid() && x.DataEmissao.date() > QDate(1899, 12, 30);
    r.AddPair(QStringLiteral("DataEmissao"),
              comData ? x.DataEmissao.date().toString(QStringLiteral("yyyy-MM-dd")) : QString());
    TRUVeJSONArray& s = n.AddArray(QStringLiteral("Servicos"));
    for (int i = 0; i < x.Servico.ItemServico.Count(); ++i) {
        const TItemServicoCollectionItem& it = *x.Servico.ItemServico[i];
        Json& o = s.AddObject();
        o.AddPair(QStringLiteral("Unidade"), it.Unidade);
        o.AddPair(QStringLiteral("Quantidade"), it.Quantidade);
        o.AddPair(QStringLiteral("Descricao"), it.Descricao);
        o.AddPair(QStringLiteral("ValorUnitario"), it.ValorUnitario);
    }
    Json& valores = n.AddObject(QStringLiteral("Valores"));
    for (const TValor& k : kValores) {
        if (!k.escrito)
            continue;
        const QString nome = QString::fromLatin1(k.nome);
        if (k.campo)
            valores.AddPair(nome, v.*k.campo);
        else if (nome == QLatin1String("ValorCredito"))
            valores.AddPair(nome, x.ValorCredito);
        else
            valores.AddPair(nome, 0);
    }
    LinhasTxt() << raiz.ToJSON();
    return true;
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderBauhaus::LerErros(const Json& AResposta, TNFSeWebserviceResponse& R) {
    LerMensagemErro(AResposta, R);
}

void TRUVeNFSeProviderBauhaus::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (pedido::falta(R, {{c.NumeroNFSe, "X108", "Número da NFSe não informado."},
                          {c.NumeroNFSeSubst, "X135", "Número da NFSe Substituta não informado."},
                          {c.MotCancelamento, "X110", "Motivo do Cancelamento não informado."}}))
        return;
    CorpoCancelamento(R, c.NumeroNFSe, c.NumeroNFSeSubst, c.MotCancelamento);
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
