#include "fiscal/nfse/providers/proprio/nfse_provider_aspec.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_abrasf.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

#include <QRegularExpression>
#include <functional>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

using talvex::text::onlyDigits;
using JsonAspec = TRUVeJSONObject;

// The one operation: the JSON array posted as it is, in UTF-8.
const TTabelaCliente kClienteAspec{.prefixoAcao = TValorCidade::vcNenhum,
                                   .cabecalho = {nullptr, TEmbutir::emOmitido},
                                   .mensagem = {nullptr, TEmbutir::emCru},
                                   .limpeza = {{TLimpeza::lpRemoverDeclaracao}},
                                   .operacoes = {
                                       {.metodo = TMetodo::tmGerar,
                                        .elemento = nullptr,
                                        .http = "POST",
                                        .tipo = "application/json; charset=utf-8"},
                                   }};

// Blanks and control characters off both ends.
QString aparadoAspec(const QString& s) {
    qsizetype i = 0, f = s.size();
    while (i < f && s[i].unicode() <= 0x20)
        ++i;
    while (f > i && s[f - 1].unicode() <= 0x20)
        --f;
    return s.mid(i, f - i);
}

// A number the city takes as a JSON integer: refused, naming the key, when the text is none.
qint64 inteiroAspec(const QString& texto, const char* chave) {
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ERUVeNFSeException(
            QStringLiteral("Conteúdo inválido em %1: '%2' não é um número inteiro. Corrija o campo na nota "
                           "antes de emitir.")
                .arg(QLatin1String(chave), texto));
    return v;
}

// The request's keys, in the city's order, each with the note's value it carries.
enum class TipoAspec { Texto, Numero, Inteiro, Objeto };
struct ChaveAspec {
    const char* nome;
    TipoAspec tipo;
    std::function<QString(const TNFSe&)> texto{};
    std::function<double(const TNFSe&)> numero{};
    std::function<qint64(const TNFSe&)> inteiro{};
    const char* membro = nullptr; // an object's one key
};

bool ehCpfAspec(const QString& doc) {
    return onlyDigits(doc).size() == 11;
}

const std::vector<ChaveAspec>& chavesAspec() {
    using V = const TNFSe&;
    static const std::vector<ChaveAspec> k{
        {"#prestador", TipoAspec::Texto, [](V n) { return n.Prestador.IdentificacaoPrestador.CpfCnpj; }},
        {"#tomador", TipoAspec::Texto, [](V n) { return n.Tomador.IdentificacaoTomador.CpfCnpj; }},
        {"nomePessoaTomador", TipoAspec::Texto, [](V n) { return aparadoAspec(n.Tomador.RazaoSocial); }},
        {"razaoSocialPessoaTomador", TipoAspec::Texto,
         [](V n) { return aparadoAspec(n.Tomador.RazaoSocial); }},
        {"nomeFantasiaTomador", TipoAspec::Texto, [](V n) { return aparadoAspec(n.Tomador.NomeFantasia); }},
        {"bairroId", TipoAspec::Texto, [](V n) { return n.Tomador.Endereco.CodigoMunicipio; }},
        {"logradouroId", TipoAspec::Texto, [](V n) { return n.Tomador.Endereco.CodigoMunicipio; }},
        {"bairroEnderecoTomador", TipoAspec::Texto,
         [](V n) { return aparadoAspec(n.Tomador.Endereco.Bairro); }},
        {"logradouroEnderecoTomador", TipoAspec::Texto,
         [](V n) { return aparadoAspec(n.Tomador.Endereco.Endereco); }},
        {"numeroEnderecoTomador", TipoAspec::Texto, [](V n) { return n.Tomador.Endereco.Numero; }},
        {"complementoEnderecoTomador", TipoAspec::Texto,
         [](V n) { return aparadoAspec(n.Tomador.Endereco.Complemento); }},
        {"inscricaoEstadualTomador", TipoAspec::Texto,
         [](V n) { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }},
        {"inscricaoMunicipalTomador", TipoAspec::Texto,
         [](V n) { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }},
        {"dddFixoTomador", TipoAspec::Texto, [](V n) { return n.Tomador.Contato.Telefone.left(3); }},
        {"telefoneFixoTomador", TipoAspec::Texto, [](V n) { return n.Tomador.Contato.Telefone.mid(2, 11); }},
        {"emailTomador", TipoAspec::Texto, [](V n) { return aparadoAspec(n.Tomador.Contato.Email); }},
        {"paisLocalPrestacaoServico",
         TipoAspec::Objeto,
         {},
         {},
         [](V n) { return qint64(n.Tomador.Endereco.CodigoPais); },
         "codigoBacen"},
        {"localPrestacaoServico",
         TipoAspec::Objeto,
         {},
         {},
         [](V n) {
             return inteiroAspec(n.LogradouLocalPrestacaoServico ==
                                         TLogradouroLocalPrestacaoServico::llpPrestador
                                     ? n.Prestador.Endereco.CodigoMunicipio
                                     : n.Tomador.Endereco.CodigoMunicipio,
                                 "codIBGE");
         },
         "codIBGE"},
        {"servico", TipoAspec::Objeto, [](V n) { return n.Servico.ItemListaServico; }, {}, {}, "codigo"},
        {"aliquota", TipoAspec::Numero, {}, [](V n) { return n.Servico.Valores.Aliquota; }},
        {"issRetidoPeloTomador", TipoAspec::Texto,
         [](V n) {
             return n.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stRetencao
                        ? QStringLiteral("SIM")
                        : QStringLiteral("NAO");
         }},
        {"discriminacaoServico", TipoAspec::Texto, [](V n) { return n.Servico.Discriminacao; }},
        {"valorTotal", TipoAspec::Numero, {}, [](V n) { return n.Servico.Valores.ValorServicos; }},
        {"valorDeducoes", TipoAspec::Numero, {}, [](V n) { return n.Servico.Valores.ValorDeducoes; }},
        {"descontoCondicionado",
         TipoAspec::Numero,
         {},
         [](V n) { return n.Servico.Valores.DescontoCondicionado; }},
        {"descontoIncondicionado",
         TipoAspec::Numero,
         {},
         [](V n) { return n.Servico.Valores.DescontoIncondicionado; }},
        {"valorBaseCalculo", TipoAspec::Numero, {}, [](V n) { return n.Servico.Valores.BaseCalculo; }},
        {"cofins", TipoAspec::Numero, {}, [](V n) { return n.Servico.Valores.ValorCofins; }},
        {"csll", TipoAspec::Numero, {}, [](V n) { return n.Servico.Valores.ValorCsll; }},
        {"inss", TipoAspec::Numero, {}, [](V n) { return n.Servico.Valores.ValorInss; }},
        {"irrf", TipoAspec::Numero, {}, [](V n) { return n.Servico.Valores.ValorIr; }},
        {"pisPasep", TipoAspec::Numero, {}, [](V n) { return n.Servico.Valores.ValorPis; }},
        // An unset date is the model's zero date.
        {"rpsDataEmissaoStr", TipoAspec::Texto,
         [](V n) {
             const QDate d = n.DataEmissaoRps.isValid() ? n.DataEmissaoRps.date() : QDate(1899, 12, 30);
             return d.toString(QStringLiteral("dd/MM/yyyy"));
         }},
        {"rpsSerie", TipoAspec::Texto, [](V n) { return n.IdentificacaoRps.Serie; }},
        {"rpsNumero",
         TipoAspec::Inteiro,
         {},
         {},
         [](V n) { return inteiroAspec(n.IdentificacaoRps.Numero, "rpsNumero"); }},
        // "tokenRPS": the writer's access key, added last by the writer.
    };
    return k;
}

// The amounts of "Valores", the same names in the stored note and in the model.
struct ValorAspec {
    const char* nome;
    double TValores::*alvo;
};
const ValorAspec kValoresAspec[] = {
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
    {"ValorIssRetido", &TValores::ValorIssRetido},
};

void derivarValoresAspec(TValores& v) {
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorLiquidoNfse = v.ValorServicos - (v.RetencoesFederais + v.ValorDeducoes + v.DescontoCondicionado +
                                            v.DescontoIncondicionado + v.ValorIssRetido);
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

// A city code of fewer than seven characters: its state's two digits and the rest as five.
QString codigoMunicipioAspec(const QString& c) {
    if (c.size() > 6 || c.isEmpty())
        return c;
    return c.left(2) + QStringLiteral("%1").arg(c.mid(2, 5).toInt(), 5, 10, QLatin1Char('0'));
}

QDateTime dataAspec(const QString& t, const QTimeZone& zona) {
    const QString s = t.trimmed();
    if (s.isEmpty())
        return QDateTime();
    QDateTime d = QDateTime::fromString(s, Qt::ISODate);
    if (!d.isValid()) {
        const QDate dia = QDate::fromString(s.left(10), Qt::ISODate);
        if (!dia.isValid())
            throw ERUVeNFSeException(QStringLiteral("Data inválida na nota: '%1'.").arg(s));
        d = zona.isValid() ? dia.startOfDay(zona) : dia.startOfDay();
    } else if (d.timeSpec() == Qt::LocalTime && zona.isValid())
        d = QDateTime(d.date(), d.time(), zona);
    return d;
}

} // namespace

// --- the writer --------------------------------------------------------------------------------------------

TNFSeW_Aspec::TNFSeW_Aspec(IRUVeNFSeXProvider& AOwner) : TNFSeWClass(AOwner) {}

bool TNFSeW_Aspec::GerarXml() {
    DefinirConfiguracao();
    LinhasTxt().clear();
    JsonAspec o;
    for (const ChaveAspec& c : chavesAspec()) {
        QString nome = QString::fromLatin1(c.nome);
        if (nome.startsWith(QLatin1Char('#'))) {
            const QString doc = c.texto(*NFSe);
            const bool prestador = nome == QLatin1String("#prestador");
            nome = QStringLiteral("%1Pessoa%2")
                       .arg(ehCpfAspec(doc) ? QStringLiteral("cpf") : QStringLiteral("cnpj"),
                            prestador ? QStringLiteral("Prestador") : QStringLiteral("Tomador"));
            o.AddPair(nome, doc);
            continue;
        }
        switch (c.tipo) {
        case TipoAspec::Texto:
            o.AddPair(nome, c.texto(*NFSe));
            break;
        case TipoAspec::Numero:
            o.AddPair(nome, c.numero(*NFSe));
            break;
        case TipoAspec::Inteiro:
            o.AddPair(nome, c.inteiro(*NFSe));
            break;
        case TipoAspec::Objeto: {
            JsonAspec& filho = o.AddObject(nome);
            const QString m = QString::fromLatin1(c.membro);
            if (c.texto)
                filho.AddPair(m, c.texto(*NFSe));
            else
                filho.AddPair(m, c.inteiro(*NFSe));
            break;
        }
        }
    }
    o.AddPair(QStringLiteral("tokenRPS"), ChaveAcesso);
    LinhasTxt() << QLatin1Char('[') + o.ToJSON() + QLatin1Char(']');
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_Aspec::LerIni() {
    return LerIniAbrasf(ini::abrasf::V1);
}

bool TNFSeR_Aspec::LerXml() {
    if (Arquivo.trimmed().isEmpty())
        throw ERUVeNFSeException(QStringLiteral("Arquivo JsonAspec não carregado."));
    const QString texto = QString::fromUtf8(Arquivo).trimmed();
    const bool nfse = texto.contains(QLatin1String("DadosNfse"));
    tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    std::unique_ptr<JsonAspec> j;
    try {
        j = JsonAspec::Parse(texto);
    } catch (const ERUVeException& e) {
        throw ERUVeNFSeException(QStringLiteral("A nota não pôde ser lida como JSON: %1").arg(e.Message()));
    }
    const TRUVeJSONValue* v = j->Find(nfse ? "DadosNfse" : "DadosNota");
    const JsonAspec* nota = v ? v->object() : nullptr;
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
    return true;
}

void TNFSeR_Aspec::LerDadosNota(const JsonAspec& n, bool ARps) {
    TNFSe& x = *NFSe;
    x.Servico.CodigoMunicipio = n.AsString("MunicipioPrestacao");
    if (ARps) {
        bool ok = false;
        const TnfseNaturezaOperacao no = StrToNaturezaOperacao(ok, n.AsString("NaturezaOperacao"));
        if (ok)
            x.NaturezaOperacao = no;
        if (const JsonAspec* a = n.AsObject("Atividade")) {
            x.Servico.CodigoTributacaoMunicipio = a->AsString("Codigo");
            x.Servico.CodigoCnae = a->AsString("CodigoCnae");
            x.Servico.ItemListaServico = a->AsString("CodigoLc116");
            x.Servico.xItemListaServico = BuscarDescricaoServico(x.Servico.ItemListaServico);
        }
    } else {
        x.Numero = n.AsString("NumeroNfse");
        x.CodigoVerificacao = n.AsString("CodigoValidacao");
        x.Link = n.AsString("LinkNfse").replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        if (const JsonAspec* r = n.AsObject("Rps"))
            x.SeriePrestacao = r->AsString("Serie");
        x.DataEmissao = dataAspec(n.AsString("DataEmissao"), FusoDaCidade());
        x.Competencia = dataAspec(n.AsString("Competencia"), FusoDaCidade());
        if (n.AsObject("Cancelamento")) {
            bool ok = false;
            x.Situacao = n.AsString("SituacaoNfse").trimmed().toInt(&ok);
            if (x.Situacao == -8)
                x.SituacaoNfse = TStatusNFSe::snNormal;
            else if (x.Situacao == -2) {
                x.SituacaoNfse = TStatusNFSe::snCancelado;
                x.MotivoCancelamento = n.AsString("Motivo");
            }
        }
    }
    x.OutrasInformacoes = SemQuebras(n.AsString("Observacoes"));
    if (const JsonAspec* v = n.AsObject("Valores")) {
        TValores& d = x.Servico.Valores;
        // Retained only when the note says so.
        const TRUVeJSONValue* r = n.Find("IssRetido");
        d.IssRetido = r && !r->isNull() && r->asString() != QLatin1String("N")
                          ? TnfseSituacaoTributaria::stRetencao
                          : TnfseSituacaoTributaria::stNormal;
        for (const ValorAspec& k : kValoresAspec)
            d.*k.alvo = v->AsFloat(k.nome);
        x.ValorCredito = v->AsFloat("ValorCredito");
        derivarValoresAspec(d);
    }
}

void TNFSeR_Aspec::LerEndereco(const JsonAspec& e, TEndereco& d) {
    d.Endereco = e.AsString("Logradouro");
    d.Numero = e.AsString("Numero");
    d.Complemento = e.AsString("Complemento");
    d.Bairro = e.AsString("Bairro");
    d.CodigoMunicipio = codigoMunicipioAspec(e.AsString("Municipio"));
    d.CEP = e.AsString("Cep");
    QString uf, nome;
    BuscarUFNomeMunicipio(d.CodigoMunicipio.toInt(), uf, nome);
    d.xMunicipio = nome;
    if (d.UF.isEmpty())
        d.UF = uf;
}

void TNFSeR_Aspec::LerPrestador(const JsonAspec& n, bool ARps) {
    const JsonAspec* p = n.AsObject("Prestador");
    if (!p)
        return;
    TDadosPrestador& d = NFSe->Prestador;
    if (ARps) {
        d.IdentificacaoPrestador.InscricaoMunicipal = p->AsString("InscricaoMunicipal");
        return;
    }
    d.RazaoSocial = p->AsString("RazaoSocial");
    d.NomeFantasia = p->AsString("NomeFantasia");
    d.IdentificacaoPrestador.CpfCnpj = onlyDigits(p->AsString("Cnpj")).rightJustified(14, QLatin1Char('0'));
    d.IdentificacaoPrestador.InscricaoMunicipal = p->AsString("InscricaoMunicipal");
    if (const JsonAspec* e = p->AsObject("Endereco"))
        LerEndereco(*e, d.Endereco);
    if (const JsonAspec* c = p->AsObject("Contato")) {
        d.Contato.Telefone = c->AsString("Telefone");
        d.Contato.Email = c->AsString("Email");
    }
}

void TNFSeR_Aspec::LerTomador(const JsonAspec& n) {
    const JsonAspec* t = n.AsObject("Tomador");
    if (!t)
        return;
    TDadosTomador& d = NFSe->Tomador;
    d.RazaoSocial = t->AsString("RazaoSocial");
    d.NomeFantasia = t->AsString("NomeFantasia");
    const QString tipo = t->AsString("TipoPessoa");
    const bool juridica = tipo == QLatin1String("J") || tipo == QLatin1String("2");
    const int largura = juridica ? 14 : 11;
    d.IdentificacaoTomador.CpfCnpj =
        onlyDigits(t->AsString("NrDocumento")).rightJustified(largura, QLatin1Char('0'), true);
    if (const JsonAspec* e = t->AsObject("Endereco"))
        LerEndereco(*e, d.Endereco);
    if (const JsonAspec* c = t->AsObject("Contato")) {
        d.Contato.Telefone = c->AsString("Telefone");
        d.Contato.Email = c->AsString("Email");
    }
    if (!juridica)
        d.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
    else
        d.IdentificacaoTomador.Tipo = d.Endereco.CodigoMunicipio == NFSe->Prestador.Endereco.CodigoMunicipio
                                          ? TTipoPessoa::tpPJdoMunicipio
                                          : TTipoPessoa::tpPJforaMunicipio;
}

void TNFSeR_Aspec::LerRps(const JsonAspec& n) {
    const JsonAspec* r = n.AsObject("Rps");
    if (!r)
        return;
    NFSe->DataEmissaoRps = dataAspec(r->AsString("DataEmissao"), FusoDaCidade());
    NFSe->IdentificacaoRps.Numero = r->AsString("Numero");
    NFSe->IdentificacaoRps.Serie = r->AsString("Serie");
}

void TNFSeR_Aspec::LerServicos(const JsonAspec& n) {
    const TRUVeJSONArray* s = n.AsArray("Servicos");
    if (!s)
        return;
    // The items of the text read: a second reading does not add them again.
    TItemServicoCollection& itens = NFSe->Servico.ItemServico;
    itens.Clear();
    for (int i = 0; i < s->Count(); ++i) {
        const JsonAspec* e = s->AsObject(i);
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

const TTabelaCliente* TRUVeNFSeXWebserviceAspec::Tabela() const {
    return &kClienteAspec;
}

QString TRUVeNFSeXWebserviceAspec::TratarXmlRetornado(const QString& aXML) {
    QString t = TRUVeNFSeXWebserviceRest::TratarXmlRetornado(aXML);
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

void TRUVeNFSeProviderAspec::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderProprio::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.UseCertificateHTTP = false;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaNFSe = false;
    g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap =
        g.FormatoArqRecibo = g.FormatoArqNota = TFormatoArq::tfaJson;
    // The access key travels inside the JSON body: masked also in its escaped form.
    g.FormasSegredo |= fsJson;
    g.Autenticacao().RequerCertificado = false;
    g.Autenticacao().RequerChaveAcesso = true;
    g.ServicosDisponibilizados().EnviarUnitario = true;
    DefinirTodosNameSpaces(QString());
    ConfigSchemas.Validar = false;
}

void TRUVeNFSeProviderAspec::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = P.Xml;
}

void TRUVeNFSeProviderAspec::LerMensagemErro(const JsonAspec& AResposta, TNFSeWebserviceResponse& R) {
    const JsonAspec* m = AResposta.AsObject("Message");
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

void TRUVeNFSeProviderAspec::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    const QString t = R.ArquivoRetorno.trimmed();
    if (t.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return;
    }
    if (t.startsWith(QLatin1Char('['))) {
        // A refusal: the city's "msg" in a one-element array.
        try {
            const TRUVeJSONValue v = ParseJSON(t);
            const TRUVeJSONArray* a = v.array();
            const JsonAspec* o = a && a->Count() > 0 ? a->AsObject(0) : nullptr;
            const QString msg = o ? o->AsString("msg") : QString();
            AdicionarErro(R, QString(), msg.isEmpty() ? t : msg);
        } catch (const std::exception&) {
            AdicionarErro(R, QString(), t);
        }
        R.Sucesso = false;
        return;
    }
    if (!t.startsWith(QLatin1Char('{'))) {
        // Not JSON (a web server's page): its start shown, never a success.
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("A prefeitura não respondeu em JSON: %1").arg(t.left(300)));
        return;
    }
    std::unique_ptr<JsonAspec> j;
    try {
        j = JsonAspec::Parse(t);
    } catch (const ERUVeException& e) {
        AdicionarErro(
            R, QStringLiteral("X999"),
            QStringLiteral("A resposta da prefeitura não pôde ser lida como JSON: %1").arg(e.Message()));
        return;
    }
    try {
        LerMensagemErro(*j, R);
        R.Sucesso = R.Erros().Count() == 0;
        if (!R.Sucesso)
            return;
        const QString msg = j->AsString("msg");
        if (msg.contains(QLatin1String("AMBIENTE DE TESTE"))) {
            R.Sucesso = false;
            R.NumeroNota.clear();
            R.DescSituacao = QStringLiteral("ATENÇÃO! AMBIENTE DE TESTE PARA VALIDAÇÃO DE INTEGRAÇÃO.");
            TNFSeEventoCollectionItem* e = R.Erros().New();
            e->Codigo = QStringLiteral("X999");
            // The text that holds the marker.
            e->Descricao = msg;
            e->Correcao =
                QStringLiteral("ENTRAR EM CONTATO COM A PREFEITURA PARA PEDIR A MUDANÇA PARA AMBIENTE "
                               "EM PRODUÇÃO DO CNPJ DO EMISSOR");
            return;
        }
        R.NumeroNota = j->AsString("numeroNFSe");
        R.CodigoVerificacao = j->AsString("codigoVerificacao");
        if (R.NumeroNota.isEmpty())
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
    } catch (const std::exception& e) {
        R.Sucesso = false;
        AdicionarFalhaLeitura(R, e, false);
    }
}

void registrarProvedorAspec(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderAspec>(ARegistro, QStringLiteral("TRUVeNFSeProviderAspec"));
}

} // namespace providers

} // namespace talvex::nfse
