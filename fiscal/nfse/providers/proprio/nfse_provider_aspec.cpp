/*
 * Writes an RPS as the city's JSON text, hands it over for sending and interprets the emission
 * answer. The writer walks a field tree whose hooks choose the document keys, trim texts and check
 * integers; an invalid integer raises an exception while the text is being written, before there
 * is anything to send. The provider passes the prepared text on unchanged. On the way back it
 * first separates JSON from other content, then reads the answer's fields and finally looks for
 * the test environment's mark.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_aspec.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/proprio/campos_aspec.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/resposta_propria.h"
#include "fiscal/nfse/ruve_nfsex.h"

namespace talvex::nfse {

namespace {

// Blanks and control characters off both ends.
QString aparadoAspec(const QString& s) {
    // i and f bound the part kept, f excluded; a text of blanks alone ends with i equal to f and
    // gives an empty string. Only characters up to 0x20 are cut, so a non-breaking space stays.
    qsizetype i = 0, f = s.size();
    while (i < f && s[i].unicode() <= 0x20)
        ++i;
    while (f > i && s[f - 1].unicode() <= 0x20)
        --f;
    return s.mid(i, f - i);
}

// A number the city takes as a JSON integer: refused, naming the key, when the text is none.
QString inteiroAspec(const QString& texto, const char* chave) {
    // An empty text is refused too, since it does not convert. The number is written back from its
    // value, so " 0012 " becomes "12", while "12.0" raises the exception.
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ERUVeNFSeException(
            QStringLiteral("Conteúdo inválido em %1: '%2' não é um número inteiro. Corrija o campo na nota "
                           "antes de emitir.")
                .arg(QLatin1String(chave), texto));
    return QString::number(v);
}

// Punctuation is ignored. Whatever does not have 11 digits, an empty document included, falls to
// the CNPJ side.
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
        // Each CNPJ condition is the negation of its CPF one, so exactly one key per party is
        // written. The lambdas are captured by copy because the hooks outlive this initializer.
        g.condicao("cpfPrestador", prestador)
            .condicao("cnpjPrestador", [prestador](const Contexto& c) { return !prestador(c); })
            .condicao("cpfTomador", tomador)
            .condicao("cnpjTomador", [tomador](const Contexto& c) { return !tomador(c); });
        // Both read back as the text the key holds.
        const auto comoTexto = [](const Contexto&, No pai, const Campo& f, const Ref& r) {
            // Reading applies neither the trimming nor the integer check; those belong to writing.
            r.texto() = leiaute::textoLido(pai, f);
        };
        g.conversao("aparado", leiaute::Ganchos::Escrita([](const Contexto&, const Ref& r) {
                        return aparadoAspec(r.texto());
                    }),
                    comoTexto)
            // A whole number taken from its text, refused naming its key.
            .conversao("inteiro",
                       leiaute::Ganchos::EscritaDoCampo([](const Contexto&, const Campo& f, const Ref& r) {
                           // This form of hook also receives the field, whose tag the error
                           // message needs; the trimming above gets by without it.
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
                              // The provider's city is used when the service is done at the
                              // provider's place, the taker's in every other case. An empty or
                              // non-numeric city code stops the writing with an error naming
                              // "codIBGE".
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
                              // An invalid date is therefore sent as "30/12/1899" and not as an
                              // empty text.
                              return (d.isValid() ? d.date() : QDate(1899, 12, 30))
                                  .toString(QStringLiteral("dd/MM/yyyy"));
                          })
            .escritoTexto("chaveAcesso", [](const Contexto& c) { return c.escritor->ChaveAcesso; });
        return g;
    }();
    return ganchos;
}

bool TNFSeW_Aspec::GerarXml() {
    // The lines are cleared first so that generating twice does not leave two documents in the
    // output.
    LinhasTxt().clear();
    LinhasTxt() << leiaute::textoJson(*this, campos::aspec::leiautes::rps, *NFSe, Ganchos(), true);
    return true;
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

void TRUVeNFSeProviderAspec::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // The text arrives complete from the writer's side; no envelope or batch element is added
    // here.
    R.ArquivoEnvio = P.Xml;
}

void TRUVeNFSeProviderAspec::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    // The trimmed copy serves the test on the first character and the error text. An empty answer
    // is not caught here and goes on to the common reading below.
    const QString t = R.ArquivoRetorno.trimmed();
    if (!t.isEmpty() && !t.startsWith(QLatin1Char('{')) && !t.startsWith(QLatin1Char('['))) {
        // Not JSON (a web server's page): its start shown, never a success.
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("A prefeitura não respondeu em JSON: %1").arg(t.left(300)));
        return;
    }
    respostaPropria::Ganchos g;
    // The city's test environment marks "msg": a failure, whatever number the answer gives.
    g.depois = [](TNFSeWebserviceResponse& r, const TRUVeXmlNode* base) {
        const TRUVeXmlNode* msg = respostaPropria::caminho(base, "msg");
        // The test mark is examined only while no error is recorded, so a refusal already read is
        // left as it stands. When the mark is found the verification code is cleared, so the
        // response does not look like that of an issued note.
        if (r.Erros().Count() == 0 && msg && json_nota::AmbienteDeTeste(talvex::dfe::textoDe(msg), r))
            r.CodigoVerificacao.clear();
    };
    // The hook has to be set before this call, which reads the answer's rows and uses it.
    LerRespostaPropria(R, campos::aspec::respostas::emite, g);
}

} // namespace providers

} // namespace talvex::nfse
