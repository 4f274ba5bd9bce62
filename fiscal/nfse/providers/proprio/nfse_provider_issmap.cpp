#include "fiscal/nfse/providers/proprio/nfse_provider_issmap.h"

#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/proprio/campos_assessorpublico.h"
#include "fiscal/nfse/providers/proprio/campos_issmap.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_codec.h"
#include "platform/crypto/cifra_bloco.h"
#include "platform/xml/xml_document.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace laIsm = leitura_abrasf;
namespace cIsm = campos::issmap;
using talvex::dfe::GrupoWriter;
using NoIsm = const TRUVeXmlNode*;

const TTabelaCliente& clienteISSMap() {
    static const TTabelaCliente t{
        .limpeza = {{TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverDeclaracao},
                    {TLimpeza::lpRemoverQuebrasLinhaXml}},
        .operacoes = {
            {.metodo = TMetodo::tmGerar, .elemento = nullptr, .http = "POST", .tipo = "application/xml"},
            {.metodo = TMetodo::tmConsultarNFSePorRps, .elemento = nullptr, .http = "GET"},
            {.metodo = TMetodo::tmConsultarLinkNFSe, .elemento = nullptr, .http = "GET"},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = nullptr,
             .http = "POST",
             .tipo = "application/xml"},
        }};
    return t;
}

// Money as the system takes it: two decimals, a point, no digit before it below one (".50", "12.00").
QString valorIssMap(double v) {
    const double r = std::round(v * 100) / 100;
    QString t = QString::number(std::fabs(r), 'f', 2);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    return r < 0 ? QLatin1Char('-') + t : t;
}

QString dataHoraIssMap(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) : QString();
}

// The plain text of a value in the field's form.
QString planoIssMap(const cIsm::CampoRps& c, const QVariant& v) {
    switch (c.forma) {
    case cIsm::Forma::Valor:
        return v.toDouble() > 0 ? valorIssMap(v.toDouble()) : QString();
    case cIsm::Forma::ValorSempre:
        return valorIssMap(v.toDouble());
    case cIsm::Forma::DataHora:
        return dataHoraIssMap(v.toDateTime());
    case cIsm::Forma::Cifrado:
    case cIsm::Forma::Claro:
        break;
    }
    return v.toString();
}

// One element of a record: sizes and presence checked on the plain text (the writer's alerts), the text
// then enciphered unless the field travels in clear.
void campoIssMap(GrupoWriter& g, const TCifraCampoISSMap& cifra, const cIsm::CampoRps& c,
                 const QVariant& valor) {
    std::unique_ptr<TRUVeXmlNode> no = talvex::dfe::escreverCampo(g.writer(), c.campo, planoIssMap(c, valor));
    if (!no)
        return;
    if (c.forma != cIsm::Forma::Claro) {
        // The element again, holding the cipher of the text the writer cleaned.
        const QString cifrado = cifra.Cifrar(no->Content());
        no = g.writer().CreateElement(c.campo.tagTexto());
        if (!cifrado.isEmpty())
            no->SetContent(cifrado);
    }
    g.anexar(std::move(no));
}

QString digitosIssMap(const QString& s) {
    static const QRegularExpression naoDigito(QStringLiteral("\\D"));
    return QString(s).remove(naoDigito);
}

} // namespace

// --- the field cipher --------------------------------------------------------------------------------------

TCifraCampoISSMap::TCifraCampoISSMap(const QString& AChave) {
    if (AChave.isEmpty())
        throw ERUVeNFSeException(QStringLiteral(
            "A chave de autorização do ISSMap (Configuracoes.Geral.Emitente.WSChaveAutoriz) não foi "
            "informada: ela cifra os dados enviados. Informe-a nas configurações da NFS-e."));
    FChave = EncodeWin1252(AChave).left(32);
    const qsizetype tamanho = FChave.size() <= 16 ? 16 : FChave.size() <= 24 ? 24 : 32;
    FChave.append(tamanho - FChave.size(), '\0');
}

QString TCifraCampoISSMap::Cifrar(const QString& ATexto) const {
    if (ATexto.isEmpty())
        return QString();
    QByteArray plano = EncodeWin1252(ATexto);
    // Every block goes, the last one zero-filled: the whole value travels.
    if (const qsizetype resto = plano.size() % 16)
        plano.append(16 - resto, '\0');
    return QString::fromLatin1(talvex::crypto::CifrarAesEcb(FChave, plano).toBase64());
}

// --- the RPS -----------------------------------------------------------------------------------------------

bool TNFSeW_ISSMap::GerarXml() {
    const TCifraCampoISSMap cifra(ChaveAutoriz);
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    Document().Clear();
    namespace r = cIsm::Rps;
    const TNFSe& x = *NFSe;
    const TValores& v = x.Servico.Valores;
    const TDadosPrestador& p = x.Prestador;
    const TDadosTomador& t = x.Tomador;
    QString descricao = x.Servico.Discriminacao;
    if (!Opcoes().QuebraLinha.isEmpty())
        descricao.replace(Opcoes().QuebraLinha, Provider().GetConfigGeral().QuebradeLinha);
    GrupoWriter g(*this, cIsm::Grupo::rps.tagTexto());
    const auto c = [&](const cIsm::CampoRps& campo, const auto& valor) {
        campoIssMap(g, cifra, campo, talvex::dfe::comoVariante(valor));
    };
    c(r::aliquota, v.Aliquota);
    c(r::status, QStringLiteral("normal"));
    c(r::cepPrestador, p.Endereco.CEP);
    c(r::cepTomador, t.Endereco.CEP);
    c(r::cidadePrestador, p.Endereco.xMunicipio);
    c(r::cidadeTomador, t.Endereco.xMunicipio);
    c(r::codigoServicoPrestado, x.Servico.ItemListaServico);
    c(r::cpfCnpjPrestador, p.IdentificacaoPrestador.CpfCnpj);
    c(r::cpfCnpjTomador, t.IdentificacaoTomador.CpfCnpj);
    c(r::numeroNfse, x.Numero);
    c(r::dataHoraEmissao, x.DataEmissaoRps);
    c(r::descServico, descricao);
    c(r::emailPrestador, p.Contato.Email);
    c(r::emailTomador, t.Contato.Email);
    c(r::enderecoPrestador, p.Endereco.Endereco);
    c(r::enderecoTomador, t.Endereco.Endereco);
    c(r::estadoPrestador, p.Endereco.UF);
    c(r::estadoTomador, t.Endereco.UF);
    c(r::ieRgPrestador, p.IdentificacaoPrestador.InscricaoEstadual);
    c(r::ieRgTomador, t.IdentificacaoTomador.InscricaoEstadual);
    c(r::imPrestador, p.IdentificacaoPrestador.InscricaoMunicipal);
    c(r::imTomador, t.IdentificacaoTomador.InscricaoMunicipal);
    c(r::Key, ChaveAcesso);
    c(r::localExecucao, x.Servico.MunicipioPrestacaoServico);
    c(r::motivoCancelamento, x.MotivoCancelamento);
    c(r::nomeRazaoPrestador, p.RazaoSocial);
    c(r::nomeRazaoTomador, t.RazaoSocial);
    c(r::numeroRPS, x.IdentificacaoRps.Numero);
    c(r::retidoNaFonte,
      v.IssRetido == TnfseSituacaoTributaria::stRetencao ? QStringLiteral("S") : QStringLiteral("N"));
    c(r::servicoPrestado, x.Servico.xItemListaServico);
    c(r::valorBaseCalculo, v.BaseCalculo);
    c(r::valorDeducoes, v.ValorDeducoes);
    c(r::valorIss, v.ValorIss);
    c(r::valorNota, v.ValorLiquidoNfse);
    c(r::naturezaOperacao, NaturezaOperacaoToStr(x.NaturezaOperacao));
    c(r::valorCredito, x.ValorCredito);
    c(r::numeroNFSE, x.Numero);
    c(r::dataHoraEmissaoRPS, x.DataEmissaoRps);
    c(r::resposta, x.NumeroLote);
    Document().SetRoot(g.fechar());
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

TNFSeR_ISSMap::TNFSeR_ISSMap(IRUVeNFSeXProvider& AOwner) : TNFSeR_AssessorPublico(AOwner) {
    FLeitura.inscricaoPrestador = "PRESTCODMOBILIARIO";
    FLeitura.atividadeItemLista = true;
    FLeitura.localNoRps = false;
}

bool TNFSeR_ISSMap::LerXml() {
    bool ok = false;
    LerEmRascunho([this, &ok] {
        LimparErros();
        const NoIsm raiz = IniciarLeitura();
        // The root tells the kind, never a word inside a value: the note is AssessorPublico's "NOTA".
        const talvex::dfe::Campo& nota = campos::assessorpublico::Envelope::NOTA;
        const bool nfse = raiz->LocalName() == QLatin1String(nota.tag) || laIsm::filho(raiz, nota.tag);
        tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
        NFSe->tpXML = tpXML;
        ok = nfse ? LerXmlNfse(raiz) : LerXmlRps(raiz);
        Document().Clear();
        VerificarErros();
    });
    return ok;
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceISSMap::Tabela() const {
    return &clienteISSMap();
}

QStringList TRUVeNFSeXWebserviceISSMap::SegredosDerivados() const {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    if (!c || c->Geral().Emitente.WSChaveAutoriz.isEmpty() || c->Geral().Emitente.WSSenha.isEmpty())
        return {};
    const TEmitenteConfNFSe& e = c->Geral().Emitente;
    return {TCifraCampoISSMap(e.WSChaveAutoriz).Cifrar(e.WSSenha)};
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderISSMap::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    TRUVeNFSeXAutenticacao& a = g.Autenticacao();
    a.RequerCertificado = false;
    a.RequerLogin = a.RequerChaveAcesso = a.RequerChaveAutorizacao = true;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarUnitario = s.ConsultarRps = s.ConsultarLinkNfse = s.CancelarNfse = true;
    // No query by NFS-e number: nothing to ask after a cancellation.
    g.ConsultaNFSe = false;
    DefinirTodosNameSpaces(QString());
    ConfigSchemas.Validar = false;
}

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderISSMap::InstanciarClienteWebservice(TMetodo M) {
    return std::make_unique<TRUVeNFSeXWebserviceISSMap>(&Owner(), M, URLDoMetodo(M) + FpPath);
}

bool TRUVeNFSeProviderISSMap::CodigoCidade(TNFSeWebserviceResponse& R, QString& ACodigo) {
    ACodigo = ConfigGeral.Params().ValorParametro(QStringLiteral("CodigoCidade")).trimmed();
    if (!ACodigo.isEmpty())
        return true;
    AdicionarErro(R, QStringLiteral("X006"),
                  QStringLiteral("A cidade não tem o código do ISSMap (Params \"CodigoCidade\" da tabela de "
                                 "cidades): informe-o na tabela de cidades da NFS-e. Nada foi enviado."));
    return false;
}

bool TRUVeNFSeProviderISSMap::ChaveCifra(TNFSeWebserviceResponse& R) {
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    const int antes = R.Erros().Count();
    ExigirDoEmitente(R, e.WSChaveAutoriz, "WSChaveAutoriz",
                     QStringLiteral("a chave de autorização que cifra os dados enviados"));
    return R.Erros().Count() == antes;
}

void TRUVeNFSeProviderISSMap::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!ConferirQuantidadeRps(R, notas.Count()) || !ChaveCifra(R))
        return;
    QString cidade;
    if (!CodigoCidade(R, cidade))
        return;
    QString mensagem;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal& nota = *notas[i];
        if (nota.NFSe().NumeroLote.isEmpty())
            nota.NFSe().NumeroLote = R.NumeroLote;
        const auto semQuebras = [this](const QString& xml) { return TrocarQuebradeLinha(xml, QString()); };
        mensagem += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                    RpsDaMensagem(nota, ConfigAssinar.RpsGerarNFSe, QString(), semQuebras);
    }
    R.ArquivoEnvio = mensagem;
    FpPath = (Owner().Configuracoes().WebServices().AmbienteCodigo() == 2 ? QStringLiteral("/teste/enviar/")
                                                                          : QStringLiteral("/novo/enviar/")) +
             SegmentoCaminho(cidade);
}

bool TRUVeNFSeProviderISSMap::CaminhoConsulta(TNFSeWebserviceResponse& R, const char* AOperacao,
                                              const QStringList& ASegmentos) {
    QString cidade;
    if (!CodigoCidade(R, cidade))
        return false;
    const QString cnpj = digitosIssMap(Owner().Configuracoes().Geral().Emitente.CNPJ);
    if (cnpj.isEmpty()) {
        AdicionarErro(
            R, QStringLiteral("X006"),
            QStringLiteral("O CNPJ do emitente (Configuracoes.Geral.Emitente.CNPJ) não foi informado: "
                           "informe-o nas configurações da NFS-e."));
        return false;
    }
    R.ArquivoEnvio.clear();
    FpPath = QLatin1String(AOperacao) + SegmentoCaminho(cidade) + QLatin1Char('/') + cnpj;
    for (const QString& s : ASegmentos)
        FpPath += QLatin1Char('/') + SegmentoCaminho(s);
    return true;
}

void TRUVeNFSeProviderISSMap::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    const QString rps = digitosIssMap(R.NumeroRps);
    const QString tomador = digitosIssMap(R.CNPJCPFTomador);
    if (rps.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    if (tomador.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X127"), QStringLiteral("CNPJ do Tomador não informado."));
        return;
    }
    CaminhoConsulta(R, "/consulta/", {tomador, rps});
}

void TRUVeNFSeProviderISSMap::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    const TInfConsultaLinkNFSe& i = R.InfConsultaLinkNFSe();
    if (i.NumeroRps <= 0) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    CaminhoConsulta(R, "/QRCode/", {QString::number(i.NumeroRps)});
}

void TRUVeNFSeProviderISSMap::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (c.NumeroRps <= 0) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    if (digitosIssMap(c.CNPJCPFTomador).isEmpty()) {
        AdicionarErro(R, QStringLiteral("X127"), QStringLiteral("CNPJ do Tomador não informado."));
        return;
    }
    if (c.MotCancelamento.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X110"), QStringLiteral("Motivo do Cancelamento não informado."));
        return;
    }
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    ExigirDoEmitente(R, e.WSSenha, "WSSenha", QStringLiteral("a senha do web service"));
    QString cidade;
    if (R.Erros().Count() > 0 || !ChaveCifra(R) || !CodigoCidade(R, cidade))
        return;
    const TCifraCampoISSMap cifra(e.WSChaveAutoriz);
    namespace k = cIsm::Cancelamento;
    TNFSeW_ISSMap w(*this);
    GrupoWriter g(w, cIsm::Grupo::cartaCancelamento.tagTexto());
    for (const auto& [campo, valor] :
         {std::pair{k::cpf_cnpj_pre, digitosIssMap(e.CNPJ)},
          std::pair{k::cpf_cnpj_tom, digitosIssMap(c.CNPJCPFTomador)}, std::pair{k::Key, e.WSChaveAcesso},
          std::pair{k::motivoCancelamento, c.MotCancelamento},
          std::pair{k::num_RPS, QString::number(c.NumeroRps)}, std::pair{k::pass, e.WSSenha}})
        campoIssMap(g, cifra, campo, valor);
    TRUVeXmlDocument doc;
    doc.SetRoot(g.fechar());
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    R.ArquivoEnvio = QString::fromUtf8(doc.Xml()).trimmed();
    FpPath = QStringLiteral("/cancela/") + SegmentoCaminho(cidade);
}

void TRUVeNFSeProviderISSMap::LerResposta(TNFSeWebserviceResponse& R) {
    const auto doc = DocumentoDaResposta(R);
    if (!doc) {
        R.Sucesso = false;
        return;
    }
    const NoIsm codigo = laIsm::filho(doc->Root(), cIsm::Retorno::codigo.tag);
    if (!codigo) {
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("Erro de Conexão: a resposta do ISSMap não traz o elemento codigo."));
        R.Sucesso = false;
        return;
    }
    const QString texto = codigo->Content().trimmed();
    bool numero = false;
    const int n = texto.toInt(&numero);
    TNFSeEventoCollectionItem* item = numero && n == 100 ? R.Alertas().Add() : R.Erros().Add();
    item->Codigo = texto;
    item->Descricao = CodigoErroToDescricao(numero ? n : 0);
    R.Sucesso = R.Erros().Count() == 0;
    // Its code 100 is the city's word that the operation was done.
    if (R.Sucesso)
        R.Situacao = texto;
}

void TRUVeNFSeProviderISSMap::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerResposta(R);
}

void TRUVeNFSeProviderISSMap::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerResposta(R);
}

void TRUVeNFSeProviderISSMap::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& R) {
    LerResposta(R);
}

void TRUVeNFSeProviderISSMap::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    LerResposta(R);
}

void registrarProvedorISSMap(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderISSMap>(ARegistro, QStringLiteral("TRUVeNFSeProviderISSMap"));
}

} // namespace providers

} // namespace talvex::nfse
