#include "fiscal/nfse/providers/proprio/nfse_provider_aspec.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

#include <functional>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

using talvex::text::onlyDigits;
using JsonAspec = TRUVeJSONObject;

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

} // namespace

// --- the writer --------------------------------------------------------------------------------------------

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

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderAspec::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = P.Xml;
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
        json_nota::LerMensagemErro(*j, R);
        R.Sucesso = R.Erros().Count() == 0;
        if (!R.Sucesso)
            return;
        // The text that holds the marker is the error shown.
        if (json_nota::AmbienteDeTeste(j->AsString("msg"), R))
            return;
        R.NumeroNota = j->AsString("numeroNFSe");
        R.CodigoVerificacao = j->AsString("codigoVerificacao");
        if (R.NumeroNota.isEmpty())
            AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
    } catch (const std::exception& e) {
        R.Sucesso = false;
        AdicionarFalhaLeitura(R, e, false);
    }
}

} // namespace providers

} // namespace talvex::nfse
