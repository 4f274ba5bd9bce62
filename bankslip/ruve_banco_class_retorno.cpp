// The generic readers of CNAB return files and the check of the assignor data they carry.
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QVarLengthArray>

#include <array>
#include <string_view>

namespace {

using talvex::bankslip::CnabRecordReader;
namespace generic = talvex::bankslip::generic;

// Characters p to p + w - 1 (1-based) of the line.
QString retornoTexto(const QString& line, int position, int width) {
    return line.mid(position - 1, width);
}

qint64 retornoInteiro(const QString& text, qint64 def = 0) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : def;
}

// "dd/mm/yyyy" text as the position operations give it; zeros and impossible dates are no date.
QDate retornoDataLonga(const QString& text) {
    const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate();
}

// "00" to "99", made once: the codes of a file are a few of these, and titles share them.
QString retornoDoisDigitos(int n) {
    return talvex::bankslip::twoDigitCode(n);
}

bool retornoDigito(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// A two-character code as read, shared when it is two digits.
QString retornoCodigoLido(QStringView text) {
    if (text.size() == 2 && retornoDigito(text[0]) && retornoDigito(text[1]))
        return retornoDoisDigitos((text[0].unicode() - '0') * 10 + (text[1].unicode() - '0'));
    return text.toString();
}

// The code as a number, as text-to-number conversion reads it (blanks around, a sign); two digits, as
// nearly every code is, without it.
int retornoNumero(QStringView codigo, bool& numerico) {
    if (codigo.size() == 2 && retornoDigito(codigo[0]) && retornoDigito(codigo[1])) {
        numerico = true;
        return (codigo[0].unicode() - '0') * 10 + (codigo[1].unicode() - '0');
    }
    return codigo.toInt(&numerico);
}

// The occurrence code as read; blanks are "00".
QString retornoCodigo(QStringView text) {
    if (text.size() == 2 && retornoDigito(text[0]) && retornoDigito(text[1]))
        return retornoCodigoLido(text);
    const QStringView t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("00") : talvex::bankslip::fitLeft(t.toString(), 2);
}

bool retornoCaracteristica(QChar c, TRUVeCaracTitulo& out) {
    switch (c.unicode()) {
    case '1':
        out = TRUVeCaracTitulo::tcSimples;
        return true;
    case '2':
        out = TRUVeCaracTitulo::tcVinculada;
        return true;
    case '3':
        out = TRUVeCaracTitulo::tcCaucionada;
        return true;
    case '4':
        out = TRUVeCaracTitulo::tcDescontada;
        return true;
    case '5':
        out = TRUVeCaracTitulo::tcVendor;
        return true;
    default:
        return false;
    }
}

} // namespace

QString talvex::bankslip::codigoOcorrenciaLido(QStringView texto) {
    return retornoCodigo(texto);
}

QString TRUVeBancoClass::DefineNossoNumeroRetorno(const QString& ALinha) {
    const int tamanho = boleto()->LerNossoNumeroCompleto ? fpAOwner->TamanhoMaximoNossoNum()
                                                         : DefineTamanhoNossoNumeroRetorno();
    return TRUVeTitulosAReciclar::Texto(
        QStringView(ALinha).mid(DefinePosicaoNossoNumeroRetorno() - 1, tamanho));
}

int TRUVeBancoClass::DefineTamanhoContaRetorno() {
    return fpAOwner->TamanhoConta();
}

int TRUVeBancoClass::DefineTamanhoAgenciaRetorno() {
    return fpAOwner->TamanhoAgencia();
}

int TRUVeBancoClass::DefinePosicaoNossoNumeroRetorno() {
    const PosicaoRetorno& p = fpPosicaoNossoNumeroRetorno;
    return boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240 ? p.c240 : p.c400;
}

int TRUVeBancoClass::DefineTamanhoNossoNumeroRetorno() {
    return fpAOwner->TamanhoMaximoNossoNum();
}

int TRUVeBancoClass::DefinePosicaoCarteiraRetorno() {
    const PosicaoRetorno& p = fpPosicaoCarteiraRetorno;
    return boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240 ? p.c240 : p.c400;
}

QString TRUVeBancoClass::DefineDataOcorrenciaRetorno(const QString& ALinha) {
    return retornoTexto(ALinha, 138, 2) + QLatin1Char('/') + retornoTexto(ALinha, 140, 2) + QLatin1Char('/') +
           retornoTexto(ALinha, 142, 4);
}

QString TRUVeBancoClass::DefineSeuNumeroRetorno(const QString& ALinha) {
    return retornoTexto(ALinha, 106, 25);
}

QString TRUVeBancoClass::DefinerCnpjCPFRetorno240(const QString& ALinha) {
    return talvex::bankslip::cnabDigitosLidos(ALinha, 1, 19, 14, QStringLiteral("CNPJ/CPF do beneficiário"));
}

QString TRUVeBancoClass::DefineNumeroDocumentoRetorno(const QString& ALinha) {
    return retornoTexto(ALinha, 59, fpTamanhoNumeroDocumento);
}

int TRUVeBancoClass::DefinePosicaoAgenciaRetorno() {
    return boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240 ? 53 : 26;
}

int TRUVeBancoClass::DefinePosicaoAgenciaDigitoRetorno() {
    if (boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240)
        return 58;
    throw ERUVeBoleto(QStringLiteral("Método DefinePosicaoAgenciaDigiretorno  não implementado CNAB400!"));
}

int TRUVeBancoClass::DefinePosicaoContaRetorno() {
    return boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240 ? 59 : 30;
}

int TRUVeBancoClass::DefinePosicaoContaDigitoRetorno() {
    if (boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240)
        return 71;
    throw ERUVeBoleto(QStringLiteral("Método DefinePosicaoContaDigitoRetorno  não implementado CNAB400!"));
}

void TRUVeBancoClass::DefineRejeicaoComplementoRetorno(const QString& ALinha, TRUVeTitulo* ATitulo) {
    for (int p = 214; p <= 222; p += 2) {
        const QString codigo = retornoTexto(ALinha, p, 2);
        if (codigo.trimmed().isEmpty() || codigo == QLatin1String("00"))
            continue;
        ATitulo->MotivoRejeicaoComando << codigo;
        ATitulo->DescricaoMotivoRejeicaoComando
            << CodMotivoRejeicaoToDescricao(ATitulo->OcorrenciaOriginal.Tipo, int(retornoInteiro(codigo)));
    }
}

namespace {

// The standard segment U's fields LerValoresSegmentoU takes, in the order it reads them.
enum CampoU240 : std::size_t {
    uJuros,
    uDesconto,
    uAbatimento,
    uIof,
    uValorPago,
    uOutrasDespesas,
    uOutrosCreditos,
    uDataOcorrencia,
    uDataCredito,
    uValorLiquido,
    uCampos
};
constexpr std::array<const char*, uCampos> kCamposU240{
    "juros",          "desconto",       "abatimento",     "iof",         "valorPago",
    "outrasDespesas", "outrosCreditos", "dataOcorrencia", "dataCredito", "valorLiquido"};

// Each field read once, through `ler` (by the field's id, or by the field found once with the file's last
// values kept): its quantia, valor and data give the field as an amount, a currency or a date.
template <class Ler> void retornoValoresU240(TRUVeTitulo* t, const CnabRecordReader& u, Ler& ler) {
    t->ValorMoraJuros = ler.quantia(u, uJuros);
    t->ValorDesconto = ler.valor(u, uDesconto);
    t->ValorAbatimento = ler.valor(u, uAbatimento);
    t->ValorIOF = ler.valor(u, uIof);
    t->ValorPago = ler.valor(u, uValorPago);
    t->ValorOutrasDespesas = ler.valor(u, uOutrasDespesas);
    t->ValorOutrosCreditos = ler.valor(u, uOutrosCreditos);
    t->DataOcorrencia = ler.data(u, uDataOcorrencia);
    t->DataCredito = ler.data(u, uDataCredito);
    t->ValorRecebido = ler.valor(u, uValorLiquido);
}

struct LerU240PorNome {
    double quantia(const CnabRecordReader& u, std::size_t c) const { return u.amount(kCamposU240[c]); }
    Currency valor(const CnabRecordReader& u, std::size_t c) const { return u.currency(kCamposU240[c]); }
    QDate data(const CnabRecordReader& u, std::size_t c) const { return u.date(kCamposU240[c]); }
};

// The amounts of a standard segment U, the amount paid taken as the amount received.
void retornoQuantiasU240(TRUVeTitulo* ATitulo, const CnabRecordReader& AU) {
    ATitulo->ValorMoraJuros = AU.amount("juros");
    ATitulo->ValorDesconto = AU.currency("desconto");
    ATitulo->ValorAbatimento = AU.currency("abatimento");
    ATitulo->ValorIOF = AU.currency("iof");
    ATitulo->ValorRecebido = AU.currency("valorPago");
    ATitulo->ValorOutrasDespesas = AU.currency("outrasDespesas");
    ATitulo->ValorOutrosCreditos = AU.currency("outrosCreditos");
}

} // namespace

void TRUVeBancoClass::LerValoresSegmentoU(TRUVeTitulo* ATitulo, const CnabRecordReader& AU) {
    LerU240PorNome porNome;
    retornoValoresU240(ATitulo, AU, porNome);
}

namespace talvex::bankslip {

static_assert(CamposU240::kCampos == uCampos);
CamposU240::CamposU240(const CnabRecordLayout& layout) {
    for (std::size_t c = 0; c < uCampos; ++c) {
        const CnabField& f = layout.field(kCamposU240[c]);
        if (c == uJuros)
            m_juros.emplace(f);
        else if (c == uDataOcorrencia || c == uDataCredito)
            m_datas[c].emplace(f);
        else
            m_valores[c].emplace(f);
    }
}

void CamposU240::aplicar(TRUVeTitulo* titulo, const CnabRecordReader& u) {
    retornoValoresU240(titulo, u, *this);
}

} // namespace talvex::bankslip

void TRUVeBancoClass::AplicarSegmentoT240(TRUVeTitulo* ATitulo, const CnabRecordReader& AT,
                                          const QString& ANossoNumero, MotivoRetorno AMotivo) {
    ATitulo->SeuNumero = AT.text("seuNumero");
    ATitulo->NumeroDocumento = AT.text("numeroDocumento");
    ATitulo->SetCarteira(AT.text("carteira"));
    const QDate vencimento = AT.date("vencimento");
    if (vencimento.isValid())
        ATitulo->SetVencimento(vencimento);
    ATitulo->SetValorDocumento(AT.currency("valor"));
    ATitulo->SetNossoNumero(ANossoNumero);
    ATitulo->ValorDespesaCobranca = AT.currency("tarifa");
    TomarOcorrenciaDoRetorno(ATitulo, AT);
    LerMotivosRetorno(ATitulo, AT.view("motivos"), AMotivo);
}

void TRUVeBancoClass::LerMotivosRetorno(TRUVeTitulo* ATitulo, QStringView AMotivos, MotivoRetorno AMotivo,
                                        bool ASemZeros) {
    const bool primeiroSempre = fpPrimeiroMotivo400 && boleto()->LayoutRemessa == TRUVeLayoutRemessa::c400;
    for (qsizetype m = 0; m + 1 < AMotivos.size(); m += 2) {
        const QStringView lido = AMotivos.sliced(m, 2);
        if (!(m == 0 && primeiroSempre) && (lido.trimmed().isEmpty() || (ASemZeros && lido == u"00")))
            continue;
        TomarMotivoDoRetorno(ATitulo, lido.toString(), AMotivo);
    }
}

void TRUVeBancoClass::AplicarSegmentoU240(TRUVeTitulo* ATitulo, const CnabRecordReader& AU) {
    retornoQuantiasU240(ATitulo, AU);
    const QDate ocorrencia = AU.date("dataOcorrencia");
    if (ocorrencia.isValid())
        ATitulo->DataOcorrencia = ocorrencia;
    const QDate credito = AU.date("dataCredito");
    if (credito.isValid())
        ATitulo->DataCredito = credito;
}

void TRUVeBancoClass::LerQuantiasRetorno(TRUVeTitulo* ATitulo, const CnabRecordReader& ARegistro,
                                         std::initializer_list<const char*> ACampos) {
    for (const char* id : ACampos) {
        const std::string_view campo(id);
        if (campo == "juros")
            ATitulo->ValorMoraJuros = ARegistro.amount(id);
        else if (campo == "despesaCobranca" || campo == "tarifa")
            ATitulo->ValorDespesaCobranca = ARegistro.currency(id);
        else if (campo == "outrasDespesas")
            ATitulo->ValorOutrasDespesas = ARegistro.currency(id);
        else if (campo == "iof")
            ATitulo->ValorIOF = ARegistro.currency(id);
        else if (campo == "abatimento")
            ATitulo->ValorAbatimento = ARegistro.currency(id);
        else if (campo == "desconto")
            ATitulo->ValorDesconto = ARegistro.currency(id);
        else if (campo == "valorRecebido")
            ATitulo->ValorRecebido = ARegistro.currency(id);
        else if (campo == "outrosCreditos")
            ATitulo->ValorOutrosCreditos = ARegistro.currency(id);
        else
            throw ERUVeBoleto(
                QStringLiteral("Campo de valor de retorno desconhecido: %1").arg(QLatin1String(id)));
    }
}

void TRUVeBancoClass::LerValoresDetalhe400(TRUVeTitulo* ATitulo, const CnabRecordReader& ADetalhe) {
    ATitulo->DataOcorrencia = ADetalhe.date("dataOcorrencia");
    ATitulo->SetVencimento(ADetalhe.date("vencimento"));
    ATitulo->SetValorDocumento(ADetalhe.currency("valor"));
    ATitulo->ValorIOF = ADetalhe.currency("iof");
    ATitulo->ValorAbatimento = ADetalhe.currency("abatimento");
    ATitulo->ValorDesconto = ADetalhe.currency("desconto");
    ATitulo->ValorRecebido = ADetalhe.currency("valorPago");
    ATitulo->ValorMoraJuros = ADetalhe.amount("juros");
    ATitulo->ValorOutrosCreditos = ADetalhe.currency("outrosCreditos");
}

void TRUVeBancoClass::ChecarBancoDoRetorno(qint64 ACodigoBanco) const {
    const QString codigo = ACodigoBanco < 0 ? QStringLiteral("sem número")
                                            : talvex::bankslip::fitLeft(QString::number(ACodigoBanco), 3);
    if (ACodigoBanco == fpNumero || acceptsReturnBankCode(codigo))
        return;
    throw ERUVeBoleto(QStringLiteral("Arquivo de retorno do banco %1 não pertence à conta do banco %2")
                          .arg(codigo, talvex::bankslip::fitLeft(QString::number(fpNumero), 3)));
}

const talvex::bankslip::CnabRecordLayout& TRUVeBancoClass::LayoutRetornoSegmentoT() const {
    return fpRetornoSegmentoT240 ? *fpRetornoSegmentoT240 : generic::retornoSegmentoT();
}

const talvex::bankslip::CnabRecordLayout& TRUVeBancoClass::LayoutRetornoSegmentoU() const {
    return fpRetornoSegmentoU240 ? *fpRetornoSegmentoU240 : generic::retornoSegmentoU();
}

const talvex::bankslip::CnabRecordLayout* TRUVeBancoClass::LayoutRetorno240(QChar ATipo,
                                                                            QChar ASegmento) const {
    namespace cnab240 = talvex::bankslip::cnab240;
    switch (ATipo.unicode()) {
    case '0':
        return &cnab240::headerArquivo();
    case '1':
        return &cnab240::headerLote();
    case '5':
        return &cnab240::trailerLote();
    case '9':
        return &cnab240::trailerArquivo();
    case '3':
        if (!fpSegmentosRetorno240.contains(ASegmento))
            return nullptr;
        switch (ASegmento.unicode()) {
        case 'T':
            return &LayoutRetornoSegmentoT();
        case 'U':
            return &LayoutRetornoSegmentoU();
        case 'W':
            return &cnab240::segmentoW();
        default:
            return nullptr;
        }
    default:
        return nullptr;
    }
}

const talvex::bankslip::CnabRecordLayout& TRUVeBancoClass::LayoutRetornoDetalhe400() const {
    return fpRetornoDetalhe400 ? *fpRetornoDetalhe400 : generic::retornoDetalhe400();
}

void TRUVeBancoClass::IniciarLeituraRetorno(TRUVeLayoutRemessa) {}

void TRUVeBancoClass::EncerrarLeituraRetorno(TRUVeLayoutRemessa) {}

void TRUVeBancoClass::DefineCanalLiquidacaoRetorno240(const QString&, TRUVeTitulo*) {}

void TRUVeBancoClass::LerRetorno400Transacao4(TRUVeTitulo*, const QString&) {}

void TRUVeBancoClass::LerRetornoOutroSegmento240(TRUVeTitulo*, QChar, const QString&, int) {}

void TRUVeBancoClass::LerOutroRegistroRetorno400(TRUVeTitulo*, const QString&, int) {}

bool TRUVeBancoClass::ValidarDadosRetorno(const QString& AAgencia, const QString& AContaCedente,
                                          const QString& ACNPJCPF, bool AValidaCodCedente) {
    using talvex::bankslip::onlyDigits;
    const TRUVeBoleto* comp = boleto();
    const TRUVeCedente* cedente = comp->Cedente();
    if (comp->LeCedenteRetorno)
        return true;
    // A file of another account refuses itself naming the line and the field it was read from.
    using talvex::bankslip::cnabRecusarOutraConta;
    if (!ACNPJCPF.isEmpty() && ACNPJCPF != onlyDigits(cedente->CNPJCPF()))
        cnabRecusarOutraConta(QStringLiteral("CNPJ/CPF do beneficiário"), ACNPJCPF, cedente->CNPJCPF());
    if (!AContaCedente.isEmpty()) {
        if (retornoInteiro(AAgencia) != retornoInteiro(onlyDigits(cedente->Agencia())))
            cnabRecusarOutraConta(QStringLiteral("agência do beneficiário"), AAgencia, cedente->Agencia());
        if (AValidaCodCedente) {
            if (retornoInteiro(AContaCedente) != retornoInteiro(onlyDigits(cedente->CodigoCedente)))
                cnabRecusarOutraConta(QStringLiteral("código do beneficiário"), AContaCedente,
                                      cedente->CodigoCedente);
        } else if (onlyDigits(cedente->Conta()).right(AContaCedente.size()) != AContaCedente) {
            cnabRecusarOutraConta(QStringLiteral("conta do beneficiário"), AContaCedente, cedente->Conta());
        }
    }
    return true;
}

void TRUVeBancoClass::TomarCedenteDoRetorno400(bool APessoaFisica, const QString& AInscricao,
                                               const QString& ACodigo, const QString& ANome,
                                               const QString& AAgencia, const QString& AAgenciaDigito,
                                               const QString& AConta, const QString& AContaDigito) {
    TomarCedenteDoRetorno(
        {APessoaFisica, ANome, AInscricao, AAgencia, AAgenciaDigito, AConta, AContaDigito, ACodigo},
        {.tolerante = true});
}

void TRUVeBancoClass::LerTitulosRetorno400(const QStringList& ARetorno,
                                           const talvex::bankslip::CnabRecordLayout& ADetalhe,
                                           const LeitorTitulo400& ALer) {
    TRUVeBoleto* comp = boleto();
    comp->ListadeBoletos().Clear();
    try {
        TRUVeTitulo* titulo = nullptr;
        for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
            const QString& linha = ARetorno.at(i);
            if (linha.isEmpty())
                continue;
            if (!fpTiposTituloRetorno400.contains(linha.at(0))) {
                if (titulo)
                    LerOutroRegistroRetorno400(titulo, linha, int(i + 1));
                continue;
            }
            const CnabRecordReader d(ADetalhe, linha, int(i + 1));
            titulo = comp->CriarTituloNaLista();
            ALer(titulo, d, linha);
        }
    } catch (...) {
        comp->ListadeBoletos().Clear();
        throw;
    }
}

std::optional<int> TRUVeBancoClass::LerOcorrenciaRetorno(TRUVeTitulo* ATitulo, const QString& ACodigo) {
    bool numerico = false;
    const int codigo = ACodigo.toInt(&numerico);
    ATitulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(numerico ? codigo : 0);
    if (!numerico)
        return std::nullopt;
    ATitulo->OcorrenciaOriginal.SetCodeFromReturn(ACodigo);
    return codigo;
}

void TRUVeBancoClass::RecusarLayoutRetorno(const QString& AMotivo) const {
    throw ERUVeBoleto(AMotivo);
}

void TRUVeBancoClass::RecusarRetornoDeOutroBanco() const {
    throw ERUVeBoleto(boleto()->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + fpNome);
}

void TRUVeBancoClass::LerHeaderRetorno400(const QStringList& ARetorno) {
    const CnabRecordReader header(generic::retornoHeader400(), ARetorno.value(0), 1);
    ChecarBancoDoRetorno(header.integer("banco", -1));
}

void TRUVeBancoClass::LerDetalheRetorno400(TRUVeTitulo* ATitulo, const CnabRecordReader& ADetalhe) {
    LerValoresDetalhe400(ATitulo, ADetalhe);
}

void TRUVeBancoClass::LerRetorno400(const QStringList& ARetorno) {
    if (!fpRecusaRetorno400.isEmpty())
        RecusarLayoutRetorno(fpRecusaRetorno400);
    if (fpRetornoDetalhe400) {
        // The size a bank's steps set for the numbers of the file's titles is the bank's again afterwards,
        // also when the reader is called directly.
        struct Tamanho {
            int& tamanho;
            const int antes;
            ~Tamanho() { tamanho = antes; }
        } tamanho{fpTamanhoMaximoNossoNum, fpTamanhoMaximoNossoNum};
        LerHeaderRetorno400(ARetorno);
        LerTitulosRetorno400(ARetorno, *fpRetornoDetalhe400,
                             [this](TRUVeTitulo* ATitulo, const CnabRecordReader& ADetalhe, const QString&) {
                                 LerDetalheRetorno400(ATitulo, ADetalhe);
                             });
        return;
    }
    LerHeaderGenericoRetorno400(ARetorno);
    LerTitulosGenericosRetorno400(ARetorno);
}

void TRUVeBancoClass::LerHeaderGenericoRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header(generic::retornoHeader400(), ARetorno.value(0), 1);
    ChecarBancoDoRetorno(header.integer("banco", -1));

    const QString codigoEmpresa = header.trimmed("codigoEmpresa");
    const QString nomeEmpresa = header.trimmed("nomeEmpresa");
    const int numeroArquivo = int(header.integer("numeroArquivo"));
    const QDate dataArquivo = header.integer("dataGravacao") > 0 ? header.date("dataGravacao") : QDate();
    const QDate dataCredito = header.integer("dataCredito") > 0 ? header.date("dataCredito") : QDate();

    // A file of header and trailer only has no detail to give the account.
    const bool semDetalhe = ARetorno.size() <= 2;
    const QString primeira = ARetorno.value(1);
    // The account and tax id of the first detail are numbers: a letter there would name another account.
    const auto digitos = [&](int posicao, int tamanho, const QString& campo) {
        return semDetalhe ? retornoTexto(primeira, posicao, tamanho).trimmed()
                          : talvex::bankslip::cnabDigitosLidos(primeira, 2, posicao, tamanho, campo);
    };
    const QString agencia =
        digitos(DefinePosicaoAgenciaRetorno(), fpAOwner->TamanhoAgencia(), QStringLiteral("agência"));
    const int posConta = DefinePosicaoContaRetorno();
    const int tamConta = DefineTamanhoContaRetorno();
    const QString conta = digitos(posConta, tamConta, QStringLiteral("conta"));
    const QString contaDigito = retornoTexto(primeira, posConta + tamConta, 1);
    const bool pessoaFisica = retornoInteiro(retornoTexto(primeira, 2, 2)) == 11;
    const QString inscricao = digitos(4, 14, QStringLiteral("inscricao")).right(pessoaFisica ? 11 : 14);

    if (!semDetalhe)
        ValidarDadosRetorno(agencia, conta);
    if (!comp->LeCedenteRetorno && codigoEmpresa != talvex::bankslip::fitLeft(cedente->CodigoCedente, 20))
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("código da empresa"), codigoEmpresa,
                                                cedente->CodigoCedente, 1);
    // The file's number and dates only once it is known to be this account's.
    comp->NumeroArquivo = numeroArquivo;
    if (dataArquivo.isValid())
        comp->DataArquivo = dataArquivo;
    if (dataCredito.isValid())
        comp->DataCreditoLanc = dataCredito;
    if (comp->LeCedenteRetorno && semDetalhe)
        TomarCedenteDoRetorno({.nome = nomeEmpresa, .codigo = codigoEmpresa});
    else if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno400(pessoaFisica, inscricao, codigoEmpresa, nomeEmpresa, agencia,
                                 QStringLiteral("0"), conta, contaDigito);
}

// The generic detail's fields, found once for the whole file, and what the last titles read: the dates and
// amounts of a file's titles mostly repeat from title to title, and so do the collecting agency and the
// occurrence with its motives, whose texts are taken again when what the line holds is the same.
struct TRUVeBancoClass::LeituraRetorno400 {
    using CnabField = talvex::bankslip::CnabField;
    using CnabDataRepetida = talvex::bankslip::CnabDataRepetida;
    using CnabValorRepetido = talvex::bankslip::CnabValorRepetido;

    explicit LeituraRetorno400(const talvex::bankslip::CnabRecordLayout& ADetalhe) : detalhe(ADetalhe) {}

    const talvex::bankslip::CnabRecordLayout& detalhe;
    const CnabField &fSeuNumero = detalhe.field("seuNumero"),
                    &fNumeroDocumento = detalhe.field("numeroDocumento"),
                    &fOcorrencia = detalhe.field("ocorrencia"),
                    &fDataOcorrencia = detalhe.field("dataOcorrencia"),
                    &fVencimento = detalhe.field("vencimento"), &fValor = detalhe.field("valor"),
                    &fIof = detalhe.field("iof"), &fAbatimento = detalhe.field("abatimento"),
                    &fDesconto = detalhe.field("desconto"), &fJuros = detalhe.field("juros"),
                    &fOutrosCreditos = detalhe.field("outrosCreditos"),
                    &fValorPago = detalhe.field("valorPago"),
                    &fDespesaCobranca = detalhe.field("despesaCobranca"),
                    &fOutrasDespesas = detalhe.field("outrasDespesas"),
                    &fBancoCobrador = detalhe.field("bancoCobrador"),
                    &fAgenciaCobradora = detalhe.field("agenciaCobradora"),
                    &fDataCredito = detalhe.field("dataCredito"),
                    &fConfirmacaoProtesto = detalhe.field("confirmacaoProtesto"),
                    &fMotivos = detalhe.field("motivos");
    CnabDataRepetida dataOcorrenciaLida{fDataOcorrencia}, vencimentoLido{fVencimento},
        dataCreditoLida{fDataCredito};
    CnabValorRepetido valorLido{fValor}, iofLido{fIof}, abatimentoLido{fAbatimento}, descontoLido{fDesconto},
        outrosCreditosLido{fOutrosCreditos}, valorPagoLido{fValorPago}, despesaCobrancaLido{fDespesaCobranca},
        outrasDespesasLido{fOutrasDespesas};
    talvex::bankslip::CnabCampoRepetido<double, &CnabRecordReader::amount> jurosLido{fJuros};
    TRUVeCarteirasLidas carteiras;
    QString agenciaLida;
    int ocorrenciaLida = -1;
    TRUVeTipoOcorrencia tipoLido{};
    struct Motivos {
        int ocorrencia = -1;
        QString lidos;
        QStringList codigos, descricoes;
    } anteriores;

    // The detail's dates and amounts into the title; the amount paid is what it received.
    void LerValores(TRUVeTitulo* titulo, const CnabRecordReader& r) {
        // Zeros or blanks read as no date, which a new title has already.
        titulo->DataOcorrencia = dataOcorrenciaLida(r);
        titulo->SetVencimento(vencimentoLido(r));
        titulo->SetValorDocumento(valorLido(r));
        titulo->ValorIOF = iofLido(r);
        titulo->ValorAbatimento = abatimentoLido(r);
        titulo->ValorDesconto = descontoLido(r);
        titulo->ValorMoraJuros = jurosLido(r);
        titulo->ValorOutrosCreditos = outrosCreditosLido(r);
        titulo->ValorRecebido = valorPagoLido(r);
        titulo->ValorPago = titulo->ValorRecebido;
    }
};

void TRUVeBancoClass::LerTitulosGenericosRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    comp->ListadeBoletos().Clear();
    LeituraRetorno400 leitura(generic::retornoDetalhe400());
    TRUVeTitulo* titulo = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& linha = ARetorno.at(i);
        if (linha.startsWith(QLatin1Char('4'))) {
            LerRetorno400Transacao4(titulo, linha);
            continue;
        }
        if (!linha.startsWith(QLatin1Char('1'))) {
            // Only the bank's other records are left for others to read; any other line is a garbled title.
            if (linha.isEmpty() || !fpTiposRegistroRetorno400.contains(linha.at(0)))
                throw talvex::bankslip::ECnabCampoInvalido(
                    int(i + 1), QStringLiteral("tipo de registro (posição 1)"), linha.left(1),
                    QStringLiteral("não é um registro que o banco escreve "
                                   "entre o header e o trailer"));
            continue;
        }
        const CnabRecordReader r(leitura.detalhe, linha, int(i + 1));
        titulo = comp->CriarTituloNaLista();
        const int ocorrencia = LerTituloGenericoRetorno400(titulo, r, linha, leitura);
        LerMotivosGenericosRetorno400(titulo, ocorrencia, r, leitura);
    }
}

int TRUVeBancoClass::LerTituloGenericoRetorno400(TRUVeTitulo* ATitulo, const CnabRecordReader& ADetalhe,
                                                 const QString& ALinha, LeituraRetorno400& ALeitura) {
    ATitulo->SeuNumero = TRUVeTitulosAReciclar::Texto(ADetalhe.view(ALeitura.fSeuNumero));
    ATitulo->NumeroDocumento = TRUVeTitulosAReciclar::Texto(ADetalhe.view(ALeitura.fNumeroDocumento));
    const int ocorrencia = int(ADetalhe.integer(ALeitura.fOcorrencia));
    // The type hangs only on the code, which repeats from title to title.
    if (ocorrencia != ALeitura.ocorrenciaLida) {
        ALeitura.ocorrenciaLida = ocorrencia;
        ALeitura.tipoLido = CodOcorrenciaToTipo(ocorrencia);
    }
    ATitulo->OcorrenciaOriginal.Tipo = ALeitura.tipoLido;
    ATitulo->OcorrenciaOriginal.SetCodeFromReturn(retornoCodigo(ADetalhe.view(ALeitura.fOcorrencia)));
    ALeitura.LerValores(ATitulo, ADetalhe);
    ATitulo->SetNossoNumero(DefineNossoNumeroRetorno(ALinha));
    ALeitura.carteiras.Aplicar(ATitulo, QStringView(ALinha).mid(DefinePosicaoCarteiraRetorno() - 1, 3));
    ATitulo->ValorDespesaCobranca = ALeitura.despesaCobrancaLido(ADetalhe);
    ATitulo->ValorOutrasDespesas = ALeitura.outrasDespesasLido(ADetalhe);
    ATitulo->Liquidacao.Banco = int(ADetalhe.integer(ALeitura.fBancoCobrador, -1));
    const QStringView agencia = ADetalhe.view(ALeitura.fAgenciaCobradora);
    if (ALeitura.agenciaLida.isNull() || !talvex::bankslip::cnabMesmoTexto(agencia, ALeitura.agenciaLida))
        ALeitura.agenciaLida = agencia.toString();
    ATitulo->Liquidacao.Agencia = ALeitura.agenciaLida;
    ATitulo->Liquidacao.Origem.clear();
    ATitulo->DataCredito = ALeitura.dataCreditoLida(ADetalhe);
    return ocorrencia;
}

void TRUVeBancoClass::LerMotivosGenericosRetorno400(TRUVeTitulo* ATitulo, int AOcorrencia,
                                                    const CnabRecordReader& ADetalhe,
                                                    LeituraRetorno400& ALeitura) {
    if (AOcorrencia == 19) {
        const QString c = ADetalhe.text(ALeitura.fConfirmacaoProtesto);
        ATitulo->MotivoRejeicaoComando << c;
        ATitulo->DescricaoMotivoRejeicaoComando
            << (c == QLatin1String("A") ? QStringLiteral("A - Aceito") : QStringLiteral("D - Desprezado"));
        return;
    }
    const QStringView motivos = ADetalhe.view(ALeitura.fMotivos);
    auto& anteriores = ALeitura.anteriores;
    // The motives' texts hang only on the occurrence and the codes.
    if (AOcorrencia == anteriores.ocorrencia && talvex::bankslip::cnabMesmoTexto(motivos, anteriores.lidos)) {
        ATitulo->MotivoRejeicaoComando = anteriores.codigos;
        ATitulo->DescricaoMotivoRejeicaoComando = anteriores.descricoes;
        return;
    }
    static const int kSempre[] = {2, 6, 9, 10, 12, 13, 14, 15, 17, 33};
    const bool sempre = std::find(std::begin(kSempre), std::end(kSempre), AOcorrencia) != std::end(kSempre);
    for (int m = 0; m < 5; ++m) {
        const QStringView lido = motivos.mid(m * 2, 2);
        const QStringView codigo = lido == u"  " ? QStringView(u"00") : lido;
        bool numerico = false;
        const bool zero = retornoNumero(codigo, numerico) == 0 && numerico;
        if (m == 0 && !sempre && zero) {
            ATitulo->MotivoRejeicaoComando << retornoDoisDigitos(0);
            ATitulo->DescricaoMotivoRejeicaoComando << QStringLiteral("Sem Motivo");
            continue;
        }
        if (m > 0 && zero)
            continue;
        const QString texto = retornoCodigoLido(codigo);
        ATitulo->MotivoRejeicaoComando << texto;
        ATitulo->DescricaoMotivoRejeicaoComando
            << CodMotivoRejeicaoToDescricao(ATitulo->OcorrenciaOriginal.Tipo, texto);
    }
    anteriores.ocorrencia = AOcorrencia;
    anteriores.lidos = motivos.toString();
    anteriores.codigos = ATitulo->MotivoRejeicaoComando;
    anteriores.descricoes = ATitulo->DescricaoMotivoRejeicaoComando;
}

void TRUVeBancoClass::LerHeaderRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString& headerLine = ARetorno.value(0);
    const CnabRecordReader header(generic::retornoHeader240(), headerLine, 1);
    ChecarBancoDoRetorno(header.integer("banco", -1));

    comp->DataArquivo = header.date("dataGeracao");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    const QString nome = header.trimmed("nomeEmpresa");
    const QString cnpjCpf = DefinerCnpjCPFRetorno240(headerLine);
    const QString convenio = header.trimmed("convenio");

    ValidarDadosRetorno(QString(), QString(), cnpjCpf);
    if (comp->LeCedenteRetorno) {
        cedente->Nome = nome;
        cedente->TipoInscricao = header.integer("tipoInscricao") == 1 ? TRUVePessoaCedente::pFisica
                                                                      : TRUVePessoaCedente::pJuridica;
        cedente->SetCNPJCPF(cnpjCpf);
        cedente->Convenio = convenio;
        cedente->SetAgencia(talvex::bankslip::cnabDigitosLidos(headerLine, 1, DefinePosicaoAgenciaRetorno(),
                                                               5, QStringLiteral("agência")));
        cedente->AgenciaDigito = retornoTexto(headerLine, DefinePosicaoAgenciaDigitoRetorno(), 1).trimmed();
        if (!DefineCodigoCedenteHeader240().trimmed().isEmpty()) {
            cedente->CodigoCedente = retornoTexto(headerLine, 59, 14).trimmed();
        } else {
            cedente->SetConta(talvex::bankslip::cnabDigitosLidos(headerLine, 1, DefinePosicaoContaRetorno(),
                                                                 12, QStringLiteral("conta")));
            cedente->ContaDigito = retornoTexto(headerLine, DefinePosicaoContaDigitoRetorno(), 1).trimmed();
        }
    }
}

void TRUVeBancoClass::LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AT) {
    const QString& ALinha = AT.line();
    ATitulo->SeuNumero = DefineSeuNumeroRetorno(ALinha);
    ATitulo->NumeroDocumento = DefineNumeroDocumentoRetorno(ALinha);
    ATitulo->SetCarteira(retornoTexto(ALinha, DefinePosicaoCarteiraRetorno(), fpAOwner->TamanhoCarteira()));
    const QChar carac = AT.text("caracteristica").at(0);
    if (!carac.isSpace() && !carac.isDigit())
        throw ERUVeBoleto(QStringLiteral("Linha %1, posição 58: característica do título inválida \"%2\"")
                              .arg(AT.lineNumber())
                              .arg(carac));
    retornoCaracteristica(carac, ATitulo->CaracTitulo);
    ATitulo->SetVencimento(AT.date("vencimento"));
    ATitulo->SetValorDocumento(AT.currency("valor"));
    ATitulo->SetNossoNumero(DefineNossoNumeroRetorno(ALinha));
    ATitulo->ValorDespesaCobranca = AT.currency("tarifa");
    TomarOcorrenciaDoRetorno(ATitulo, AT, CodigoOcorrencia::Lido);
    DefineRejeicaoComplementoRetorno(ALinha, ATitulo);
}

void TRUVeBancoClass::LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AU) {
    if (fpLeituraSegmentoU240 == LeituraSegmentoU240::Valores) {
        LerValoresSegmentoU(ATitulo, AU);
        return;
    }
    if (fpLeituraSegmentoU240 == LeituraSegmentoU240::Padrao) {
        AplicarSegmentoU240(ATitulo, AU);
        return;
    }
    const QString& ALinha = AU.line();
    retornoQuantiasU240(ATitulo, AU);
    ATitulo->DataOcorrencia = retornoDataLonga(DefineDataOcorrenciaRetorno(ALinha));
    ATitulo->DataCredito = AU.date("dataCredito");
    DefineCanalLiquidacaoRetorno240(ALinha, ATitulo);
}

void TRUVeBancoClass::LerRetorno240(const QStringList& ARetorno) {
    if (!fpRecusaRetorno240.isEmpty())
        RecusarLayoutRetorno(fpRecusaRetorno240);
    TRUVeBoleto* comp = boleto();
    LerHeaderRetorno240(ARetorno);

    comp->ListadeBoletos().Clear();
    const talvex::bankslip::CnabRecordLayout& layoutT = LayoutRetornoSegmentoT();
    const talvex::bankslip::CnabRecordLayout& layoutU = LayoutRetornoSegmentoU();
    TRUVeTitulo* titulo = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& linha = ARetorno.at(i);
        if (!fpSegmentoSemTipoRegistro240 &&
            talvex::bankslip::cnab240::tipoRegistroDe(linha) != QLatin1Char('3'))
            continue;
        const QChar segmento = talvex::bankslip::cnab240::segmentoDe(linha);
        if (segmento == QLatin1Char('T')) {
            titulo = comp->CriarTituloNaLista();
            const CnabRecordReader t(layoutT, linha, int(i + 1));
            LerSegmentoTRetorno240(titulo, t);
        } else if (!titulo) {
            continue;
        } else if (segmento == QLatin1Char('U')) {
            const CnabRecordReader u(layoutU, linha, int(i + 1));
            LerSegmentoURetorno240(titulo, u);
        } else {
            // Only a U carries the amounts: a W, Y or any other segment is the bank's to read, never a U.
            LerRetornoOutroSegmento240(titulo, segmento, linha, int(i + 1));
        }
    }
}

namespace talvex::bankslip {

namespace {

// Whether a field needs reading to be known sound: the numbers of a title's record up to 18 positions were
// checked when it was opened; dates may still be no real day.
bool conferirCampoLido(const CnabRecordReader& r, const CnabField& f) {
    switch (f.kind) {
    case CnabKind::Amount:
    case CnabKind::Count:
    case CnabKind::Numeric:
    case CnabKind::Digits:
    case CnabKind::Date6:
    case CnabKind::Date8:
    case CnabKind::DateYmd8:
        break;
    default:
        return false;
    }
    const bool data = f.kind == CnabKind::Date6 || f.kind == CnabKind::Date8 || f.kind == CnabKind::DateYmd8;
    return data || !r.numbersChecked() || f.size > 18;
}

void conferirCampo(const CnabRecordReader& r, const CnabField& f) {
    switch (f.kind) {
    case CnabKind::Amount:
        r.currency(f);
        break;
    case CnabKind::Date6:
    case CnabKind::Date8:
    case CnabKind::DateYmd8:
        r.date(f);
        break;
    default:
        r.integer(f);
        break;
    }
}

// The named fields of a layout found once, for readers that check them in every line of a file.
class CamposConferidos {
public:
    CamposConferidos(const CnabRecordLayout& layout, std::initializer_list<const char*> campos) {
        m_campos.reserve(qsizetype(campos.size()));
        for (const char* id : campos)
            m_campos.push_back(&layout.field(id));
    }
    void conferir(const CnabRecordReader& r) const {
        for (const CnabField* f : m_campos)
            if (conferirCampoLido(r, *f))
                conferirCampo(r, *f);
    }

private:
    QVarLengthArray<const CnabField*, 16> m_campos;
};

} // namespace

void conferirCampos(const CnabRecordReader& r, const CnabRecordLayout& layout,
                    std::initializer_list<const char*> campos) {
    for (const char* id : campos) {
        const CnabField& f = layout.field(id);
        if (conferirCampoLido(r, f))
            conferirCampo(r, f);
    }
}

std::vector<RetornoTitulo240> coletarTitulos240(const QStringList& linhas, const CnabRecordLayout& segmentoT,
                                                std::initializer_list<const char*> camposT,
                                                const CnabRecordLayout& segmentoU, QStringView outros,
                                                const CnabRecordLayout* layoutOutros) {
    const CamposConferidos conferirT(segmentoT, camposT);
    const CamposConferidos conferirU(segmentoU,
                                     {"juros", "desconto", "abatimento", "iof", "valorPago", "valorLiquido",
                                      "outrasDespesas", "outrosCreditos", "dataOcorrencia", "dataCredito"});
    std::vector<RetornoTitulo240> titulos;
    // A title has a T and a U at least.
    titulos.reserve(std::size_t(linhas.size() / 2));
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        if (cnab240::tipoRegistroDe(linha) != QLatin1Char('3'))
            continue;
        const QChar segmento = cnab240::segmentoDe(linha);
        if (segmento == QLatin1Char('T')) {
            titulos.push_back({CnabRecordReader(segmentoT, linha, int(i + 1)), std::nullopt, {}});
            conferirT.conferir(titulos.back().t);
        } else if (titulos.empty()) {
            continue;
        } else if (segmento == QLatin1Char('U')) {
            titulos.back().u.emplace(segmentoU, linha, int(i + 1));
            conferirU.conferir(*titulos.back().u);
        } else if (layoutOutros && outros.contains(segmento)) {
            titulos.back().outros.emplace_back(*layoutOutros, linha, int(i + 1));
        }
    }
    return titulos;
}

} // namespace talvex::bankslip
