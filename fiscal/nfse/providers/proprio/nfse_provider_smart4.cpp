#include "fiscal/nfse/providers/proprio/nfse_provider_smart4.h"

#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/proprio/campos_assessorpublico.h"
#include "fiscal/nfse/providers/proprio/campos_smart4.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

namespace laSm4 = leitura_abrasf;
namespace cSm4 = campos::smart4::Rps;
namespace apSm4 = campos::assessorpublico::Envelope;
namespace apNfseSm4 = campos::assessorpublico::Nfse;
using talvex::dfe::GrupoWriter;
using NoSm4 = const TRUVeXmlNode*;

// The one operation, its number telling what is asked; the city's namespace from its entry. The answer is
// taken as it came: its document, escaped in "Mensagem", is parsed once from that text.
const TTabelaCliente& clienteSmart4() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:nfse", TValorCidade::vcNameSpace}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = {nullptr, TEmbutir::emCru},
        .mensagem = {"nfse:Webxml", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpRemoverDeclaracao}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionarSincrono, .elemento = "nfse:ExecuteRequest", .acao = ""},
            {.metodo = TMetodo::tmConsultarLote, .elemento = "nfse:ExecuteRequest", .acao = ""},
            {.metodo = TMetodo::tmConsultarNFSePorRps, .elemento = "nfse:ExecuteRequest", .acao = ""},
            {.metodo = TMetodo::tmCancelarNFSe, .elemento = "nfse:ExecuteRequest", .acao = ""},
        }};
    return t;
}

QString quebrasSmart4(QString texto, const QString& de, const QString& para) {
    return de.isEmpty() ? texto : texto.replace(de, para);
}

} // namespace

// --- the RPS -----------------------------------------------------------------------------------------------

bool TNFSeW_Smart4::GerarXml() {
    DefinirConfiguracao();
    ListaDeAlertas().clear();
    Document().Clear();
    const TNFSe& x = *NFSe;
    const TValores& v = x.Servico.Valores;
    const TDadosTomador& t = x.Tomador;
    const QString quebra = Provider().GetConfigGeral().QuebradeLinha;
    GrupoWriter g(*this, apSm4::NOTA.tagTexto());
    g.campo(cSm4::RPS, x.IdentificacaoRps.Numero);
    g.campo(cSm4::LOTE, x.NumeroLote);
    g.campo(cSm4::DATAEMISSAO, QVariant(x.DataEmissao));
    g.campo(cSm4::HORAEMISSAO, QVariant(x.DataEmissao));
    const bool fora = x.Servico.CodigoMunicipio != QString::number(x.Servico.MunicipioIncidencia);
    g.campo(cSm4::LOCAL, fora ? QStringLiteral("F") : QStringLiteral("D"));
    if (fora) {
        g.campo(cSm4::UFFORA, x.Servico.UFPrestacao);
        g.campo(cSm4::MUNICIPIOFORA, QString::number(x.Servico.MunicipioIncidencia));
    }
    g.campo(cSm4::SITUACAO, x.Situacao);
    g.campo(cSm4::RETIDO,
            v.IssRetido == TnfseSituacaoTributaria::stRetencao ? QStringLiteral("S") : QStringLiteral("N"));
    g.campo(cSm4::ATIVIDADE, x.Servico.CodigoCnae);
    g.campo(cSm4::ALIQUOTAAPLICADA, v.Aliquota);
    g.campo(cSm4::DEDUCAO, v.ValorDeducoes);
    g.campo(cSm4::IMPOSTO, v.valorOutrasRetencoes);
    g.campo(cSm4::RETENCAO, v.ValorIssRetido);
    g.campo(cSm4::OBSERVACAO, quebrasSmart4(x.Servico.Discriminacao, Opcoes().QuebraLinha, quebra));
    g.campo(cSm4::DEDMATERIAIS, QStringLiteral("S"));

    GrupoWriter tom(*this, QString::fromLatin1(cSm4::kTomador));
    tom.campo(cSm4::NATUREZA, t.IdentificacaoTomador.CpfCnpj.trimmed().size() == 11 ? QStringLiteral("F")
                                                                                    : QStringLiteral("J"));
    tom.campo(cSm4::CPFCNPJ, t.IdentificacaoTomador.CpfCnpj);
    tom.campo(cSm4::NOMERAZAO, t.RazaoSocial);
    tom.campo(cSm4::NOMEFANTASIA, t.NomeFantasia);
    tom.campo(cSm4::MUNICIPIO, t.Endereco.CodigoMunicipio);
    tom.campo(cSm4::BAIRRO, t.Endereco.Bairro);
    tom.campo(cSm4::CEP, t.Endereco.CEP);
    tom.campo(cSm4::PREFIXO, t.Endereco.TipoLogradouro);
    tom.campo(cSm4::LOGRADOURO, t.Endereco.Endereco);
    tom.campo(cSm4::COMPLEMENTO, t.Endereco.Complemento);
    tom.campo(cSm4::NUMERO, t.Endereco.Numero);
    tom.campo(cSm4::DENTROPAIS, QStringLiteral("S"));
    g.anexar(tom.fechar());

    GrupoWriter imp(*this, QString::fromLatin1(cSm4::kImpostos));
    imp.campo(cSm4::RESPONSAVELIMPOSTO, QStringLiteral("P"));
    imp.campo(cSm4::PIS, v.ValorPis);
    imp.campo(cSm4::COFINS, v.ValorCofins);
    imp.campo(cSm4::INSS, v.ValorInss);
    imp.campo(cSm4::IR, v.ValorIr);
    imp.campo(cSm4::CSLL, v.ValorCsll);
    imp.campo(cSm4::OUTRASRETENCOES, v.valorOutrasRetencoes);
    g.anexar(imp.fechar());

    GrupoWriter servicos(*this, apSm4::SERVICOS.tagTexto());
    const TItemServicoCollection& itens = x.Servico.ItemServico;
    for (int i = 0; i < itens.Count(); ++i) {
        const TItemServicoCollectionItem& item = *itens[i];
        GrupoWriter s(*this, QString::fromLatin1(cSm4::SERVICO.tag));
        s.campo(cSm4::SERVDESCRICAO, item.Descricao);
        s.campo(cSm4::SERVVALORUNIT, item.ValorUnitario);
        s.campo(cSm4::SERVQUANTIDADE, item.Quantidade);
        servicos.anexar(s.fechar());
    }
    if (itens.Count() > cSm4::SERVICO.ocorrenciasMax)
        wAlerta(cSm4::SERVICO.idTexto(), cSm4::SERVICO.tagTexto(), cSm4::SERVICO.descricaoTexto(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                    QString::number(cSm4::SERVICO.ocorrenciasMax));
    g.anexar(servicos.fechar());
    Document().SetRoot(g.fechar());
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_Smart4::LerXml() {
    bool ok = false;
    LerEmRascunho([this, &ok] {
        LimparErros();
        const NoSm4 raiz = IniciarLeitura();
        NoSm4 nota = laSm4::filho(raiz, apSm4::NOTA.tag) ? laSm4::filho(raiz, apSm4::NOTA.tag) : raiz;
        if (const NoSm4 notas = laSm4::filho(raiz, apSm4::NOTAS.tag))
            nota = laSm4::filho(notas, apSm4::NOTA.tag) ? laSm4::filho(notas, apSm4::NOTA.tag) : nota;
        // The kind by the document's elements: the city's note names its provider; the written RPS has its
        // taker's group; the flat RPS its sequence.
        const bool nfse =
            laSm4::filho(nota, apNfseSm4::PRESTCPFCNPJ.tag) || laSm4::filho(nota, apNfseSm4::COD.tag);
        const bool escrito = !nfse && laSm4::filho(nota, cSm4::kTomador);
        if (!nfse && !escrito && !laSm4::filho(nota, campos::assessorpublico::Rps::SEQUENCIA.tag))
            throw ERUVeNFSeException(QStringLiteral(
                "O documento não é um RPS nem uma NFS-e do Smart4 (elemento NOTA não encontrado)."));
        tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
        NFSe->tpXML = tpXML;
        if (nfse) {
            ok = LerXmlNfse(raiz);
            const QString cadastro = laSm4::texto(nota, campos::smart4::Nfse::PRESTCODMOBILIARIO);
            if (!cadastro.isEmpty())
                NFSe->Prestador.IdentificacaoPrestador.InscricaoMunicipal = cadastro;
        } else if (escrito) {
            LerRpsEscrito(nota);
            ok = true;
        } else
            ok = LerXmlRps(raiz);
        Document().Clear();
        VerificarErros();
    });
    return ok;
}

void TNFSeR_Smart4::LerRpsEscrito(NoSm4 nota) {
    TNFSe& x = *NFSe;
    x.IdentificacaoRps.Numero = laSm4::texto(nota, cSm4::RPS);
    x.NumeroLote = laSm4::texto(nota, cSm4::LOTE);
    const QString data = laSm4::texto(nota, cSm4::DATAEMISSAO).trimmed();
    const QString hora = laSm4::texto(nota, cSm4::HORAEMISSAO).trimmed();
    QDateTime emissao;
    if (!data.isEmpty() && !laSm4::dataBrasileira(hora.isEmpty() ? data : data + QLatin1Char(' ') + hora,
                                                  FusoDaCidade(), emissao))
        anotar(cSm4::DATAEMISSAO.tagTexto(), QStringLiteral("'%1 %2' não é uma data").arg(data, hora));
    x.DataEmissao = emissao;
    if (laSm4::texto(nota, cSm4::LOCAL) == QLatin1String("F")) {
        x.Servico.UFPrestacao = laSm4::texto(nota, cSm4::UFFORA);
        x.Servico.MunicipioIncidencia =
            inteiroLido(nota, cSm4::MUNICIPIOFORA.comTipo(TRUVeTipoCampo::tcInt, 7), 0);
    }
    x.Situacao = inteiroLido(nota, cSm4::SITUACAO, 0);
    x.Servico.CodigoCnae = laSm4::texto(nota, cSm4::ATIVIDADE);
    x.Servico.Discriminacao = SemQuebras(laSm4::texto(nota, cSm4::OBSERVACAO));
    TValores& v = x.Servico.Valores;
    v.IssRetido = laSm4::texto(nota, cSm4::RETIDO) == QLatin1String("S") ? TnfseSituacaoTributaria::stRetencao
                                                                         : TnfseSituacaoTributaria::stNormal;
    v.Aliquota = decimalLido(nota, cSm4::ALIQUOTAAPLICADA, 0);
    v.ValorDeducoes = decimalLido(nota, cSm4::DEDUCAO, 0);
    v.valorOutrasRetencoes = decimalLido(nota, cSm4::IMPOSTO, 0);
    v.ValorIssRetido = decimalLido(nota, cSm4::RETENCAO, 0);
    const NoSm4 tom = laSm4::filho(nota, cSm4::kTomador);
    TDadosTomador& t = x.Tomador;
    t.IdentificacaoTomador.CpfCnpj = laSm4::texto(tom, cSm4::CPFCNPJ);
    t.RazaoSocial = laSm4::texto(tom, cSm4::NOMERAZAO);
    t.NomeFantasia = laSm4::texto(tom, cSm4::NOMEFANTASIA);
    t.Endereco.CodigoMunicipio = laSm4::texto(tom, cSm4::MUNICIPIO);
    t.Endereco.Bairro = laSm4::texto(tom, cSm4::BAIRRO);
    t.Endereco.CEP = laSm4::texto(tom, cSm4::CEP);
    t.Endereco.TipoLogradouro = laSm4::texto(tom, cSm4::PREFIXO);
    t.Endereco.Endereco = laSm4::texto(tom, cSm4::LOGRADOURO);
    t.Endereco.Complemento = laSm4::texto(tom, cSm4::COMPLEMENTO);
    t.Endereco.Numero = laSm4::texto(tom, cSm4::NUMERO);
    const NoSm4 imp = laSm4::filho(nota, cSm4::kImpostos);
    v.ValorPis = decimalLido(imp, cSm4::PIS, 0);
    v.ValorCofins = decimalLido(imp, cSm4::COFINS, 0);
    v.ValorInss = decimalLido(imp, cSm4::INSS, 0);
    v.ValorIr = decimalLido(imp, cSm4::IR, 0);
    v.ValorCsll = decimalLido(imp, cSm4::CSLL, 0);
    TItemServicoCollection& itens = x.Servico.ItemServico;
    itens.Clear();
    for (NoSm4 s :
         talvex::dfe::filhosQualquerNs(laSm4::filho(nota, apSm4::SERVICOS.tag), cSm4::SERVICO.tagTexto())) {
        TItemServicoCollectionItem& i = *itens.New();
        i.Descricao = SemQuebras(laSm4::texto(s, cSm4::SERVDESCRICAO));
        i.ValorUnitario = decimalLido(s, cSm4::SERVVALORUNIT, 0);
        i.Quantidade = decimalLido(s, cSm4::SERVQUANTIDADE, 0);
        i.ValorTotal = i.ValorUnitario * i.Quantidade;
    }
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceSmart4::Tabela() const {
    return &clienteSmart4();
}

// The operations the city does not offer are the frame's refusals, not AssessorPublico's.
QString TRUVeNFSeXWebserviceSmart4::Recepcionar(const QString& ACabecalho, const QString& AMSG) {
    return TRUVeNFSeXWebserviceSoap11::Recepcionar(ACabecalho, AMSG);
}

QString TRUVeNFSeXWebserviceSmart4::ConsultarNFSe(const QString& ACabecalho, const QString& AMSG) {
    return TRUVeNFSeXWebserviceSoap11::ConsultarNFSe(ACabecalho, AMSG);
}

QString TRUVeNFSeXWebserviceSmart4::RecepcionarSincrono(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmRecepcionarSincrono, 1, AMSG);
}

QString TRUVeNFSeXWebserviceSmart4::Cancelar(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmCancelarNFSe, 2, AMSG);
}

QString TRUVeNFSeXWebserviceSmart4::ConsultarLote(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmConsultarLote, 3, AMSG);
}

QString TRUVeNFSeXWebserviceSmart4::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    return Executar(TMetodo::tmConsultarNFSePorRps, 3, AMSG);
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderSmart4::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderAssessorPublico::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ModoEnvio = TmodoEnvio::meLoteSincrono;
    g.ServicosDisponibilizados().EnviarLoteAssincrono = false;
    g.ServicosDisponibilizados().ConsultarNfse = false;
    g.ServicosDisponibilizados().EnviarLoteSincrono = true;
    g.ServicosDisponibilizados().ConsultarRps = true;
    // No query by NFS-e number: nothing to ask after a cancellation.
    g.ConsultaNFSe = false;
}

void TRUVeNFSeProviderSmart4::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // The month and year of the batch are those of its first RPS: without its date nothing is sent.
    const TNFSe& primeira = Owner().NotasFiscais()[0]->NFSe();
    const QDateTime d = primeira.DataEmissao;
    if (!d.isValid()) {
        AdicionarErro(R, QString(),
                      QStringLiteral("A data de emissão do RPS %1 não foi informada: informe-a antes de "
                                     "enviar o lote.")
                          .arg(primeira.IdentificacaoRps.Numero));
        return;
    }
    R.ArquivoEnvio = MensagemLote(d, Inscricao(), P.Xml);
}

QString TRUVeNFSeProviderSmart4::Inscricao() const {
    return Owner().Configuracoes().Geral().Emitente.InscMun;
}

bool TRUVeNFSeProviderSmart4::RespostaAceita(TNFSeWebserviceResponse& R) {
    const auto doc = DocumentoDaResposta(R);
    if (!doc)
        return false;
    // "Mensagem", or the document the frame read out of it.
    if (laSm4::filho(doc->Root(), apSm4::Mensagem.tag) ||
        doc->Root()->LocalName() == QLatin1String(apSm4::NFSE.tag))
        return true;
    AdicionarErro(R, QStringLiteral("X999"),
                  QStringLiteral("Erro de Conexão: a resposta da prefeitura não traz o elemento Mensagem."));
    R.Sucesso = false;
    return false;
}

void TRUVeNFSeProviderSmart4::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (R.NumeroLote.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X111"), QStringLiteral("Número do Lote não informado."));
        return;
    }
    if (R.NumeroRps.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    R.ArquivoEnvio = MensagemIdentificacao({{apSm4::INSCRICAO.tag, Inscricao()},
                                            {cSm4::LOTE.tag, R.NumeroLote.trimmed()},
                                            {cSm4::RPS.tag, R.NumeroRps.trimmed()}});
}

void TRUVeNFSeProviderSmart4::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerNotas(R);
}

void TRUVeNFSeProviderSmart4::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (c.NumeroRps == 0) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return;
    }
    if (c.NumeroLote.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X111"), QStringLiteral("Número do Lote não informado."));
        return;
    }
    R.ArquivoEnvio = MensagemIdentificacao({{apSm4::INSCRICAO.tag, Inscricao()},
                                            {cSm4::LOTE.tag, c.NumeroLote.trimmed()},
                                            {cSm4::RPS.tag, QString::number(c.NumeroRps)}});
}

void registrarProvedorSmart4(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSmart4>(ARegistro, QStringLiteral("TRUVeNFSeProviderSmart4"));
}

} // namespace providers

} // namespace talvex::nfse
