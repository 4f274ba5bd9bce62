#include "fiscal/nfse/providers/proprio/nfse_provider_aspec.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/proprio/campos_aspec.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"

namespace talvex::nfse {

namespace {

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
QString inteiroAspec(const QString& texto, const char* chave) {
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ERUVeNFSeException(
            QStringLiteral("Conteúdo inválido em %1: '%2' não é um número inteiro. Corrija o campo na nota "
                           "antes de emitir.")
                .arg(QLatin1String(chave), texto));
    return QString::number(v);
}

bool ehCpfAspec(const QString& doc) {
    return onlyDigits(doc).size() == 11;
}

} // namespace

// --- the writer --------------------------------------------------------------------------------------------

const leiaute::Ganchos& TNFSeW_Aspec::Ganchos() {
    static const leiaute::Ganchos ganchos = [] {
        leiaute::Ganchos g;
        // The document's key by its kind.
        const auto prestador = [](const Contexto& c) {
            return ehCpfAspec(c.nota.Prestador.IdentificacaoPrestador.CpfCnpj);
        };
        const auto tomador = [](const Contexto& c) {
            return ehCpfAspec(c.nota.Tomador.IdentificacaoTomador.CpfCnpj);
        };
        g.condicao("cpfPrestador", prestador)
            .condicao("cnpjPrestador", [prestador](const Contexto& c) { return !prestador(c); })
            .condicao("cpfTomador", tomador)
            .condicao("cnpjTomador", [tomador](const Contexto& c) { return !tomador(c); });
        // Both read back as the text the key holds.
        const auto comoTexto = [](const Contexto&, No pai, const Campo& f, const Ref& r) {
            r.texto() = leiaute::textoLido(pai, f);
        };
        g.conversao("aparado", leiaute::Ganchos::Escrita([](const Contexto&, const Ref& r) {
                        return aparadoAspec(r.texto());
                    }),
                    comoTexto)
            // A whole number taken from its text, refused naming its key.
            .conversao("inteiro",
                       leiaute::Ganchos::EscritaDoCampo([](const Contexto&, const Campo& f, const Ref& r) {
                           return inteiroAspec(r.texto(), f.tag);
                       }),
                       comoTexto);
        g.par("retido", TnfseSituacaoTributaria::stRetencao, "SIM", TnfseSituacaoTributaria::stNormal, "NAO");
        g.escritoTexto("ddd", [](const Contexto& c) { return c.nota.Tomador.Contato.Telefone.left(3); })
            .escritoTexto("telefone",
                          [](const Contexto& c) { return c.nota.Tomador.Contato.Telefone.mid(2, 11); })
            .escritoTexto("localPrestacao",
                          [](const Contexto& c) {
                              const TNFSe& n = c.nota;
                              return inteiroAspec(n.LogradouLocalPrestacaoServico ==
                                                          TLogradouroLocalPrestacaoServico::llpPrestador
                                                      ? n.Prestador.Endereco.CodigoMunicipio
                                                      : n.Tomador.Endereco.CodigoMunicipio,
                                                  "codIBGE");
                          })
            // An unset date is the model's zero date.
            .escritoTexto("dataRps",
                          [](const Contexto& c) {
                              const QDateTime& d = c.nota.DataEmissaoRps;
                              return (d.isValid() ? d.date() : QDate(1899, 12, 30))
                                  .toString(QStringLiteral("dd/MM/yyyy"));
                          })
            .escritoTexto("chaveAcesso", [](const Contexto& c) { return c.escritor->ChaveAcesso; });
        return g;
    }();
    return ganchos;
}

bool TNFSeW_Aspec::GerarXml() {
    LinhasTxt().clear();
    LinhasTxt() << leiaute::textoJson(*this, campos::aspec::leiautes::rps, *NFSe, Ganchos(), true);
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
