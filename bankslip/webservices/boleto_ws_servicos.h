#pragma once

#include "bankslip/ruve_boleto_types.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

class TRetornoEnvioClass;
class TRUVeBoletoRetornoWS;
class TRUVeJSONObject;
class TRUVeTitulo;

namespace talvex::bankslip::ws {

// The hosts of one bank's API and token endpoint per environment (production, homologation, sandbox) and the
// fixed values the bank gave the program: settings, looked up by the writer's class name. The program reads
// them from "RUVeBoletoServicos.ini" beside the executable (one section per writer, keys ApiProducao,
// ApiHomologacao, ApiSandBox, TokenProducao, TokenHomologacao, TokenSandBox; any other key is a value);
// DefinirServicoBanco replaces a bank's settings (the tests point them at the simulation).
struct ServicoBanco {
    QString api[3];
    QString token[3];
    QMap<QString, QString> valores;

    QString Api(TTipoAmbienteWS a) const { return api[int(a)]; }
    QString Token(TTipoAmbienteWS a) const { return token[int(a)]; }
    QString Valor(const QString& nome) const { return valores.value(nome); }
};

ServicoBanco ServicoDoBanco(const QString& escritor);
void DefinirServicoBanco(const QString& escritor, const ServicoBanco& servico);
// Reads the sections of an ini file over the built-in settings; false when the file cannot be read.
bool CarregarServicosBanco(const QString& arquivoIni);

// "DD.MM.YYYY" and "YYYY-MM-DD"; an empty text for no date.
QString DataComPontos(const QDate& d);
QString DataISO(const QDate& d);
// The date of a bank's answer read by its fixed form, never by the machine's settings: "DD.MM.YYYY", or
// "YYYY-MM-DD" possibly followed by a time. Empty text is no date; `ok` is false for text that is not one.
QDate LerDataComPontos(const QString& texto, bool& ok);
QDate LerDataISO(const QString& texto, bool& ok);

// The digits of a text as a whole number; 0 when there are none (or more than fit).
qint64 DigitosInteiro(const QString& texto);
// An amount as text with "." and the given decimals, whatever the locale ("1234.50", "2.0").
QString TextoValor(double valor, int decimais = 2);

// One rejection of the return.
void Rejeitar(TRUVeBoletoRetornoWS* r, const QString& codigo, const QString& versao, const QString& mensagem,
              const QString& ocorrencia = QString());
// The rejections of an empty answer: the fixed 404 and 503 ones naming `banco` (none when it is empty) and,
// for any other code that is no success, the transport's message; true when the answer is empty.
bool RespostaVazia(const QString& texto, int http, const QString& msg, const QString& banco,
                   TRUVeBoletoRetornoWS* r);

// The start every reader of these banks shares: the HTTP code, the request and the current title's number go
// to the return; an empty answer gets its rejections (see RespostaVazia); any other is parsed, its text
// written back into JSON, or refused with a rejection saying why. Null when there is nothing more to read,
// with `resultado` the reader's result.
std::unique_ptr<TRUVeJSONObject> AbrirResposta(const TRetornoEnvioClass& leitor, TRUVeBoletoRetornoWS* r,
                                               const QString& banco, bool& resultado);

// Runs a reader's work; a member of an unexpected kind (an object where a text was due, ...) or any other
// failure while reading becomes a rejection of `r` saying so, and the result false.
bool LerSemExcecao(TRUVeBoletoRetornoWS* r, int http, const std::function<bool()>& ler);

// The reading of one answer's members into a return: dates read by their fixed form, and every member that
// holds a value it cannot read becomes a rejection that names it (never a silent zero).
class LeitorResposta {
public:
    LeitorResposta(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r, bool datasComPontos)
        : FObjeto(o), FRetorno(r), FPontos(datasComPontos) {}
    QString Texto(const QString& caminho) const;
    QDate Data(const QString& caminho) const;
    // An amount in reais: a negative one, one with more decimals than cents or larger than a slip's amount
    // field (15 digits, 2 of them decimals) is a rejection naming the member; it reads as sent where a
    // title's amount can hold it, 0 where not (no finite number, past 9e14).
    double Valor(const QString& caminho) const;
    // A rate or percentage: the same, but with any number of decimals.
    double Taxa(const QString& caminho) const;
    int Inteiro(const QString& caminho) const;
    // An amount from its digits (a JSON number or decimal text with "."), never through a double; refused as
    // Valor refuses.
    // With Casas::Livres a rate, with any number of decimals as Taxa.
    enum class Casas { Centavos, Livres };
    Currency Moeda(const QString& caminho, Casas casas = Casas::Centavos) const;
    // An entry of an account statement: an amount in cents that a debit writes negative.
    Currency Lancamento(const QString& caminho) const;
    // The rejection naming a member whose value could not be read, and why when it is a number out of range.
    void recusar(const QString& caminho, const QString& texto, const QString& motivo = QString()) const;

private:
    double numero(const QString& caminho, bool centavos) const;
    Currency moeda(const QString& caminho, bool centavos, bool negativo) const;
    // Whether the number read (its text as the bank wrote it) is an amount, or with `centavos` false a rate;
    // a rejection naming the member when it is not.
    bool conferir(const QString& caminho, const QString& texto, double valor, bool centavos,
                  bool negativo = false) const;

    const TRUVeJSONObject* FObjeto;
    TRUVeBoletoRetornoWS* FRetorno;
    bool FPontos;
};

} // namespace talvex::bankslip::ws

namespace talvex::bankslip::ws {
// A registration sent whose answer never came (the time ran out, the link fell) or came empty with a server
// error: the bank may hold the title, so the return says to look it up before sending it again. True when
// that is the case.
bool SemRespostaAoRegistro(const TRetornoEnvioClass& leitor, TRUVeBoletoRetornoWS* r, TOperacao op);
} // namespace talvex::bankslip::ws

namespace talvex::bankslip::ws {
// The title's interest code as a number: its own CodigoMora, else the one its interest kind stands for
// (cjValorDia 1, cjTaxaMensal 2, cjIsento 3); 3 when neither gives a number. The title is left as it is.
int CodigoMoraTitulo(const TRUVeTitulo* titulo);
} // namespace talvex::bankslip::ws
