#include "fiscal/nfse/providers/proprio/nfse_json_nota.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_abrasf.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

#include <QRegularExpression>
#include <QUrl>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

using talvex::text::onlyDigits;
using Json = TRUVeJSONObject;

namespace json_nota {

const TChave<TEndereco> kEndereco[6] = {
    {"Logradouro", &TEndereco::Endereco},       {"Numero", &TEndereco::Numero},
    {"Complemento", &TEndereco::Complemento},   {"Bairro", &TEndereco::Bairro},
    {"Municipio", &TEndereco::CodigoMunicipio}, {"Cep", &TEndereco::CEP},
};

const TChave<TContato> kContato[2] = {
    {"Telefone", &TContato::Telefone},
    {"Email", &TContato::Email},
};

const TValor kValores[16] = {
    {"ValorServicos", &TValores::ValorServicos},
    {"ValorDeducoes", &TValores::ValorDeducoes},
    {"ValorPis", &TValores::ValorPis},
    {"ValorCofins", &TValores::ValorCofins},
    {"ValorInss", &TValores::ValorInss},
    {"ValorIr", &TValores::ValorIr},
    {"ValorCsll", &TValores::ValorCsll},
    {"OutrasRetencoes", &TValores::OutrasRetencoes},
    {"DescontoIncondicionado", &TValores::DescontoIncondicionado},
    {"DescontoCondicionado", &TValores::DescontoCondicionado},
    {"BaseCalculo", &TValores::BaseCalculo},
    {"Aliquota", &TValores::Aliquota},
    {"ValorIss", &TValores::ValorIss},
    {"ValorTotalTributos", &TValores::ValorTotalTributos},
    {"ValorCredito", nullptr},
    {"ValorIssRetido", &TValores::ValorIssRetido},
};

qint64 InteiroDoTexto(const QString& t, const QString& ACampo, bool APontuado) {
    QString s = t.trimmed();
    if (APontuado)
        s.remove(QRegularExpression(QStringLiteral("[-./ ]")));
    if (s.isEmpty())
        return 0;
    bool ok = !s.contains(QRegularExpression(QStringLiteral("[^0-9]")));
    const qint64 v = ok ? s.toLongLong(&ok) : 0;
    if (!ok)
        throw ERUVeNFSeException(QStringLiteral("%1 \"%2\" não é um número inteiro, e a prefeitura só aceita "
                                                "algarismos nesse campo: corrija o cadastro ou o RPS.")
                                     .arg(ACampo, t));
    return v;
}

std::unique_ptr<Json> LerObjeto(const QString& t, const QString& que) {
    try {
        return Json::Parse(t.trimmed());
    } catch (const ERUVeException& e) {
        throw ERUVeNFSeException(QStringLiteral("%1 não pôde ser lida como JSON (%2): %3")
                                     .arg(que, e.Message(), t.trimmed().left(200)));
    }
}

void LerMensagemErro(const Json& AResposta, TNFSeWebserviceResponse& R) {
    const Json* m = AResposta.AsObject("Message");
    if (!m)
        return;
    static const QRegularExpression fim(QStringLiteral("[\\s]+$"));
    TNFSeEventoCollectionItem* e = R.Erros().New();
    e->Codigo = m->AsString("Code").mid(5, 3).trimmed();
    QString descricao = m->AsString("Message") + QLatin1Char('\r') + m->AsString("MessageDev");
    e->Descricao = descricao.remove(fim);
    QString correcao =
        m->AsString("Detail") + QLatin1Char('\r') + m->AsString("DetailDev") + QLatin1Char('\r');
    if (const TRUVeJSONArray* d = m->AsArray("DetailError"))
        for (int i = d->Count() - 1; i >= 0; --i)
            correcao += d->AsString(i) + QLatin1Char('\r');
    e->Correcao = correcao.remove(fim);
}

void ConfigurarJson(TConfigGeral& g) {
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaNFSe = false;
    g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap =
        g.FormatoArqRecibo = g.FormatoArqNota = TFormatoArq::tfaJson;
    g.FormasSegredo |= fsJson;
    g.Autenticacao().RequerCertificado = false;
}

bool AmbienteDeTeste(const QString& AMensagem, TNFSeWebserviceResponse& R) {
    if (!AMensagem.contains(QLatin1String("AMBIENTE DE TESTE")))
        return false;
    R.Sucesso = false;
    R.NumeroNota.clear();
    R.DescSituacao = QStringLiteral("ATENÇÃO! AMBIENTE DE TESTE PARA VALIDAÇÃO DE INTEGRAÇÃO.");
    TNFSeEventoCollectionItem* e = R.Erros().New();
    e->Codigo = QStringLiteral("X999");
    e->Descricao = AMensagem;
    e->Correcao = QStringLiteral("ENTRAR EM CONTATO COM A PREFEITURA PARA PEDIR A MUDANÇA PARA AMBIENTE "
                                 "EM PRODUÇÃO DO CNPJ DO EMISSOR");
    return true;
}

} // namespace json_nota

using namespace json_nota;

namespace {

// A city code of fewer than seven characters: its state's two digits and the rest as five.
QString codigoMunicipio(const QString& c) {
    if (c.size() > 6 || c.isEmpty())
        return c;
    return c.left(2) + QStringLiteral("%1").arg(c.mid(2, 5).toInt(), 5, 10, QLatin1Char('0'));
}

// A date, or a date and time; without an offset, on the city's clock.
QDateTime dataJson(const QString& t, const QTimeZone& zona) {
    const QString s = t.trimmed();
    if (s.isEmpty())
        return QDateTime();
    QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODate);
    if (!d.isValid()) {
        const QDate dia = QDate::fromString(s.left(10), Qt::ISODate);
        if (!dia.isValid() || (s.size() > 10 && s[10] != QLatin1Char('T') && s[10] != QLatin1Char(' ')))
            throw ERUVeNFSeException(QStringLiteral("Data inválida na nota: '%1'.").arg(s));
        d = zona.isValid() ? dia.startOfDay(zona) : dia.startOfDay();
    } else if (d.timeSpec() == Qt::LocalTime && zona.isValid())
        d = QDateTime(d.date(), d.time(), zona);
    return d;
}

// Each operation at its own address: the bodies posted as they are, in UTF-8; the queries as GETs.
const TTabelaCliente& clienteJsonNota() {
    static const TTabelaCliente t{
        .prefixoAcao = TValorCidade::vcNenhum,
        .operacoes = {
            {.metodo = TMetodo::tmGerar,
             .elemento = nullptr,
             .http = "POST",
             .tipo = "application/json; charset=utf-8"},
            {.metodo = TMetodo::tmConsultarNFSePorRps, .elemento = nullptr, .http = "GET"},
            {.metodo = TMetodo::tmConsultarNFSe, .elemento = nullptr, .http = "GET"},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = nullptr,
             .http = "POST",
             .tipo = "application/json; charset=utf-8"},
            {.metodo = TMetodo::tmSubstituirNFSe,
             .elemento = nullptr,
             .http = "POST",
             .tipo = "application/json; charset=utf-8"},
        }};
    return t;
}

} // namespace

// --- the reader --------------------------------------------------------------------------------------------

TNFSeR_JsonNota::TNFSeR_JsonNota(IRUVeNFSeXProvider& AOwner, TForma AForma)
    : TNFSeRClass(AOwner), FForma(AForma) {}

bool TNFSeR_JsonNota::LerIni() {
    return LerIniAbrasf(ini::abrasf::V1);
}

bool TNFSeR_JsonNota::LerXml() {
    if (Arquivo.trimmed().isEmpty())
        throw ERUVeNFSeException(QStringLiteral("Arquivo Json não carregado."));
    const QString texto = QString::fromUtf8(Arquivo).trimmed();
    const std::unique_ptr<Json> j = LerObjeto(texto, QStringLiteral("A nota"));
    // The kind by the object's key: a text naming "DadosNfse" leaves an RPS an RPS.
    const bool nfse = j->Find("DadosNfse") != nullptr;
    tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    const TRUVeJSONValue* v = j->Find(nfse ? "DadosNfse" : "DadosNota");
    const Json* nota = v ? v->object() : nullptr;
    if (!nota)
        return false;
    // Read on a scratch note first: a value that cannot be read leaves the note as it was.
    LerEmRascunho([&] {
        LerDadosNota(*nota, !nfse);
        LerPrestador(*nota, !nfse);
        LerTomador(*nota);
        LerRps(*nota);
        LerServicos(*nota);
    });
    NFSe->tpXML = tpXML;
    return true;
}

void TNFSeR_JsonNota::LerDadosNota(const Json& n, bool ARps) {
    TNFSe& x = *NFSe;
    x.Servico.CodigoMunicipio = n.AsString("MunicipioPrestacao");
    if (ARps) {
        bool ok = false;
        const TnfseNaturezaOperacao no = StrToNaturezaOperacao(ok, n.AsString("NaturezaOperacao"));
        if (ok)
            x.NaturezaOperacao = no;
        if (const Json* a = n.AsObject("Atividade")) {
            x.Servico.CodigoTributacaoMunicipio = a->AsString("Codigo");
            x.Servico.CodigoCnae = a->AsString("CodigoCnae");
            x.Servico.ItemListaServico = a->AsString("CodigoLc116");
            x.Servico.xItemListaServico = BuscarDescricaoServico(x.Servico.ItemListaServico);
        }
    } else {
        x.Numero = n.AsString("NumeroNfse");
        x.CodigoVerificacao = n.AsString("CodigoValidacao");
        x.Link = n.AsString("LinkNfse").replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        if (const Json* r = n.AsObject("Rps"))
            x.SeriePrestacao = r->AsString("Serie");
        x.DataEmissao = dataJson(n.AsString("DataEmissao"), FusoDaCidade());
        x.Competencia = dataJson(n.AsString("Competencia"), FusoDaCidade());
        if (n.AsObject("Cancelamento")) {
            x.Situacao = n.AsString("SituacaoNfse").trimmed().toInt();
            if (x.Situacao == -8)
                x.SituacaoNfse = TStatusNFSe::snNormal;
            else if (x.Situacao == -2) {
                x.SituacaoNfse = TStatusNFSe::snCancelado;
                x.MotivoCancelamento = n.AsString("Motivo");
            }
        }
    }
    x.OutrasInformacoes = SemQuebras(n.AsString("Observacoes"));
    LerValores(n);
}

void TNFSeR_JsonNota::LerValores(const Json& n) {
    const Json* v = n.AsObject("Valores");
    if (!v)
        return;
    TValores& d = NFSe->Servico.Valores;
    // Retained only when the note says so.
    const TRUVeJSONValue* r = n.Find("IssRetido");
    d.IssRetido = r && !r->isNull() && !r->asString().isEmpty() && r->asString() != QLatin1String("N")
                      ? TnfseSituacaoTributaria::stRetencao
                      : TnfseSituacaoTributaria::stNormal;
    for (const TValor& k : kValores) {
        if (k.campo)
            d.*k.campo = v->AsFloat(k.nome);
        else
            NFSe->ValorCredito = v->AsFloat(k.nome);
    }
    d.RetencoesFederais = d.ValorPis + d.ValorCofins + d.ValorInss + d.ValorIr + d.ValorCsll;
    d.ValorLiquidoNfse = d.ValorServicos - (d.RetencoesFederais + d.ValorDeducoes + d.DescontoCondicionado +
                                            d.DescontoIncondicionado + d.ValorIssRetido);
    d.ValorTotalNotaFiscal = d.ValorServicos - d.DescontoCondicionado - d.DescontoIncondicionado;
}

void TNFSeR_JsonNota::LerEndereco(const Json& e, TEndereco& d) {
    for (const TChave<TEndereco>& k : kEndereco)
        d.*k.campo = e.AsString(k.nome);
    d.CodigoMunicipio = codigoMunicipio(d.CodigoMunicipio);
    QString uf, nome;
    BuscarUFNomeMunicipio(d.CodigoMunicipio.toInt(), uf, nome);
    d.xMunicipio = nome;
    if (d.UF.isEmpty())
        d.UF = uf;
}

void TNFSeR_JsonNota::LerContato(const Json& c, TContato& d) {
    for (const TChave<TContato>& k : kContato)
        d.*k.campo = c.AsString(k.nome);
}

void TNFSeR_JsonNota::LerPrestador(const Json& n, bool ARps) {
    const Json* p = n.AsObject("Prestador");
    if (!p)
        return;
    TDadosPrestador& d = NFSe->Prestador;
    d.IdentificacaoPrestador.InscricaoMunicipal = p->AsString("InscricaoMunicipal");
    if (ARps)
        return;
    d.RazaoSocial = p->AsString("RazaoSocial");
    d.NomeFantasia = p->AsString("NomeFantasia");
    d.IdentificacaoPrestador.CpfCnpj =
        onlyDigits(p->AsString("Cnpj")).rightJustified(14, QLatin1Char('0'), true);
    if (const Json* e = p->AsObject("Endereco"))
        LerEndereco(*e, d.Endereco);
    if (const Json* c = p->AsObject("Contato"))
        LerContato(*c, d.Contato);
}

void TNFSeR_JsonNota::LerTomador(const Json& n) {
    const Json* t = n.AsObject("Tomador");
    if (!t)
        return;
    TDadosTomador& d = NFSe->Tomador;
    d.RazaoSocial = t->AsString("RazaoSocial");
    d.NomeFantasia = t->AsString("NomeFantasia");
    const QString tipo = t->AsString("TipoPessoa");
    const bool juridica = tipo == QLatin1String("J") || tipo == QLatin1String("2");
    d.IdentificacaoTomador.CpfCnpj =
        onlyDigits(t->AsString("NrDocumento")).rightJustified(juridica ? 14 : 11, QLatin1Char('0'), true);
    if (const Json* e = t->AsObject("Endereco"))
        LerEndereco(*e, d.Endereco);
    if (const Json* c = t->AsObject("Contato"))
        LerContato(*c, d.Contato);
    if (!juridica)
        d.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
    else
        d.IdentificacaoTomador.Tipo = d.Endereco.CodigoMunicipio == NFSe->Prestador.Endereco.CodigoMunicipio
                                          ? TTipoPessoa::tpPJdoMunicipio
                                          : TTipoPessoa::tpPJforaMunicipio;
}

void TNFSeR_JsonNota::LerRps(const Json& n) {
    const Json* r = n.AsObject("Rps");
    if (!r)
        return;
    NFSe->DataEmissaoRps = dataJson(r->AsString("DataEmissao"), FusoDaCidade());
    if (FForma.dataRpsEmissao)
        NFSe->DataEmissao = NFSe->DataEmissaoRps;
    NFSe->IdentificacaoRps.Numero = r->AsString("Numero");
    NFSe->IdentificacaoRps.Serie = r->AsString("Serie");
}

void TNFSeR_JsonNota::LerServicos(const Json& n) {
    const TRUVeJSONArray* s = n.AsArray("Servicos");
    if (!s)
        return;
    // The items of the text read: a second reading does not add them again.
    TItemServicoCollection& itens = NFSe->Servico.ItemServico;
    itens.Clear();
    for (int i = 0; i < s->Count(); ++i) {
        const Json* e = s->AsObject(i);
        if (!e)
            throw ERUVeNFSeException(QStringLiteral("Item %1 de \"Servicos\" não é um objeto.").arg(i + 1));
        TItemServicoCollectionItem* it = itens.New();
        it->Unidade = e->AsString("Unidade");
        it->Descricao = SemQuebras(e->AsString("Descricao"));
        it->Quantidade = e->AsFloat("Quantidade");
        it->ValorUnitario = e->AsCurrency("ValorUnitario").toDouble();
        it->ValorTotal = it->ValorUnitario * it->Quantidade;
    }
}

// --- the client --------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceJsonNota::Tabela() const {
    return &clienteJsonNota();
}

QString TRUVeNFSeXWebserviceJsonNota::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    return consultar(TMetodo::tmConsultarNFSePorRps, AMSG);
}

QString TRUVeNFSeXWebserviceJsonNota::ConsultarNFSe(const QString&, const QString& AMSG) {
    return consultar(TMetodo::tmConsultarNFSe, AMSG);
}

QString TRUVeNFSeXWebserviceJsonNota::consultar(TMetodo AMetodo, const QString& AMSG) {
    const TTabelaCliente* t = Tabela();
    const TOperacaoCliente* l = t ? t->Linha(AMetodo) : nullptr;
    if (!l)
        return AMetodo == TMetodo::tmConsultarNFSe
                   ? TRUVeNFSeXWebserviceRest::ConsultarNFSe(QString(), AMSG)
                   : TRUVeNFSeXWebserviceRest::ConsultarNFSePorRps(QString(), AMSG);
    // The row's path is the query the provider made: only "?", "=" and percent-encoded values, no mark.
    static const QRegularExpression consulta(QStringLiteral("^\\?[A-Za-z]+=[A-Za-z0-9._~%-]*$"));
    if (!consulta.match(AMSG).hasMatch())
        throw ERUVeDFeException(QStringLiteral("Consulta inválida: ") + AMSG);
    TOperacaoCliente linha = *l;
    const QByteArray caminho = AMSG.toLatin1();
    linha.caminho = caminho.constData();
    return ExecutarOperacao(linha, QString(), AMSG);
}

QString TRUVeNFSeXWebserviceJsonNota::TratarXmlRetornado(const QString& aXML) {
    QString t = RemoverDeclaracaoXml(TRUVeNFSeXWebserviceRest::TratarXmlRetornado(aXML));
    // The city closes some objects with a quote too many ("}"}): repaired only when the answer as it came
    // does not parse, so a valid answer holding that text keeps it.
    const QString s = t.trimmed();
    if (!s.startsWith(QLatin1Char('{')) && !s.startsWith(QLatin1Char('[')))
        return t;
    try {
        ParseJSON(s);
        return t;
    } catch (const std::exception&) {
        return t.replace(QStringLiteral("\"}\"}"), QStringLiteral("\"}}"));
    }
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderJsonNota::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    ConfigurarJson(g);
    // Every request carries the issuer's authorisation key, as it is.
    g.UseAuthorizationHeader = true;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarUnitario = s.ConsultarRps = s.ConsultarNfse = s.CancelarNfse = true;
    DefinirTodosNameSpaces(QString());
    ConfigSchemas.Validar = false;
}

void TRUVeNFSeProviderJsonNota::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = P.Xml;
}

void TRUVeNFSeProviderJsonNota::LerResposta(TNFSeWebserviceResponse& R,
                                            const std::function<void(const Json&)>& ALer) {
    const QString t = R.ArquivoRetorno.trimmed();
    if (t.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return;
    }
    try {
        const std::unique_ptr<Json> j = LerObjeto(t, QStringLiteral("A resposta da prefeitura"));
        LerErros(*j, R);
        R.Sucesso = R.Erros().Count() == 0;
        if (!R.Sucesso)
            return;
        const Json* d = j->AsObject("DadosNfse");
        if (!d) {
            // Neither the note nor an error: not a success.
            AdicionarErro(R, QStringLiteral("X999"),
                          QStringLiteral("A prefeitura respondeu sem a NFS-e e sem mensagem de erro: %1")
                              .arg(t.left(300)));
            R.Sucesso = false;
            return;
        }
        ALer(*d);
    } catch (const std::exception& e) {
        R.Sucesso = false;
        AdicionarFalhaLeitura(R, e, false);
    }
}

void TRUVeNFSeProviderJsonNota::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerResposta(R, [&R](const Json& d) {
        R.NumeroNota = d.AsString("Numero");
        AmbienteDeTeste(d.AsString("Mensagem"), R);
    });
}

void TRUVeNFSeProviderJsonNota::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (pedido::falta(R, {{R.NumeroRps, "X102", "Número do RPS/DPS não informado."}}))
        return;
    R.ArquivoEnvio =
        QStringLiteral("?NumeroRps=") + QString::fromLatin1(QUrl::toPercentEncoding(R.NumeroRps));
}

void TRUVeNFSeProviderJsonNota::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerConsulta(R);
}

void TRUVeNFSeProviderJsonNota::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    const QString numero = R.InfConsultaNFSe().NumeroIniNFSe;
    if (pedido::falta(R, {{numero, "X108", "Número da NFSe não informado."}}))
        return;
    R.ArquivoEnvio = QStringLiteral("?NumeroNfse=") + QString::fromLatin1(QUrl::toPercentEncoding(numero));
}

void TRUVeNFSeProviderJsonNota::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& R) {
    if (R.ArquivoRetorno.isEmpty() || R.InfConsultaNFSe().tpRetorno != TtpRetorno::trXml)
        return;
    LerConsulta(R);
}

void TRUVeNFSeProviderJsonNota::LerConsulta(TNFSeWebserviceResponse& R) {
    LerResposta(R, [this, &R](const Json& d) {
        const Json* rps = d.AsObject("Rps");
        const QString numeroRps = rps ? rps->AsString("Numero") : QString();
        R.NumeroNota = d.AsString("NumeroNfse");
        R.SerieNota = rps ? rps->AsString("Serie") : QString();
        R.Data = dataJson(d.AsString("DataEmissao"), FusoDaCidade());
        R.Link = d.AsString("LinkNfse").replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        R.Protocolo = d.AsString("CodigoValidacao");
        R.Situacao = d.AsString("SituacaoNfse");
        R.NumeroLote = numeroRps;
        if (R.Situacao == QLatin1String("2")) {
            R.DescSituacao = QStringLiteral("Cancelada");
            const Json* c = d.AsObject("Cancelamento");
            R.DataCanc = dataJson(c ? c->AsString("Data") : QString(), FusoDaCidade());
        } else
            R.DescSituacao = QStringLiteral("Normal");
        TNotasFiscais& notas = Owner().NotasFiscais();
        TNotaFiscal* nota = numeroRps.isEmpty() ? notas.FindByNFSe(R.NumeroNota) : notas.FindByRps(numeroRps);
        nota = AtribuirXmlNFSe(nota, R.ArquivoRetorno);
        if (!nota)
            throw ERUVeNFSeException(QStringLiteral("A NFS-e retornada não pôde ser carregada."));
        GravarArquivoNFSe(*nota);
        LerAnexosConsulta(d, R);
    });
}

void TRUVeNFSeProviderJsonNota::CorpoCancelamento(TNFSeWebserviceResponse& R, const QString& ANumero,
                                                  const QString& ASubstituta, const QString& AMotivo) {
    try {
        R.ArquivoEnvio = CorpoCancelamento(ANumero, ASubstituta, AMotivo);
    } catch (const ERUVeNFSeException& e) {
        AdicionarErro(R, QStringLiteral("X999"), e.Message());
    }
}

QString TRUVeNFSeProviderJsonNota::CorpoCancelamento(const QString& ANumero, const QString& ASubstituta,
                                                     const QString& AMotivo) {
    Json j;
    Json& n = j.AddObject(QStringLiteral("DadosNota"));
    n.AddPair(QStringLiteral("Numero"), InteiroDoTexto(ANumero, QStringLiteral("O número da NFS-e")));
    if (!ASubstituta.isNull())
        n.AddPair(QStringLiteral("Substituta"),
                  InteiroDoTexto(ASubstituta, QStringLiteral("O número da NFS-e substituta")));
    n.AddObject(QStringLiteral("Cancelamento")).AddPair(QStringLiteral("Motivo"), AMotivo);
    n.AddObject(QStringLiteral("Prestador"))
        .AddPair(QStringLiteral("InscricaoMunicipal"),
                 InteiroDoTexto(onlyDigits(Owner().Configuracoes().Geral().Emitente.InscMun),
                                QStringLiteral("A inscrição municipal do emitente")));
    return j.ToJSON();
}

void TRUVeNFSeProviderJsonNota::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    if (pedido::falta(R, {{c.NumeroNFSe, "X108", "Número da NFSe não informado."},
                          {c.MotCancelamento, "X110", "Motivo do Cancelamento não informado."}}))
        return;
    CorpoCancelamento(R, c.NumeroNFSe, QString(), c.MotCancelamento);
}

void TRUVeNFSeProviderJsonNota::TratarRetornoCancelamento(TNFSeCancelaNFSeResponse& R) {
    LerResposta(R, [this, &R](const Json& d) {
        R.NumeroNota = d.AsString("Numero");
        R.DataCanc = dataJson(d.AsString("DataCancelamento"), FusoDaCidade());
    });
}

void TRUVeNFSeProviderJsonNota::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    TratarRetornoCancelamento(R);
}

} // namespace providers

} // namespace talvex::nfse
