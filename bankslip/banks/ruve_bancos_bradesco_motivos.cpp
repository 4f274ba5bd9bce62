// The Bradesco-family motive table: Bradesco's groups as the base, the other banks as their differences.
#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"

#include <QHash>
#include <algorithm>
#include <deque>
#include <initializer_list>
#include <map>
#include <vector>

namespace talvex::bankslip::bradescoFamilia {
namespace {

using T = TRUVeTipoOcorrencia;

// A numbered row with its finished text. The text brings its own code and punctuation, or none,
// and nothing is put in front of it later; the number is only what the row is filed under. The two
// may differ, as in the row 77 whose text begins with "70-".
struct Texto {
    int codigo;
    const char* texto;
};

// Bradesco's rows, each text whole; a few letter codes ("P1" to "P8") are kept by their text.
struct GrupoBradesco {
    // The types that answer with the same rows; montar copies the rows under each of them.
    std::vector<T> tipos;
    // May be empty, as in the first group, which has a letter code only.
    std::vector<Texto> porCodigo;
    // "P8" cannot be an int key, so these codes have a list of their own, which montar copies only
    // for a bank with letrasBradesco.
    std::vector<std::pair<const char*, const char*>> porTexto;
};

// The base of each bank that keeps herdaBradesco: a row changed here also changes Money Plus and
// the banks built from it, unless they word it otherwise. Unicred RS, Alfa and Bradesco-SICOOB do
// not read it and repeat the rows they share with it.
const std::vector<GrupoBradesco>& gruposBradesco() {
    static const std::vector<GrupoBradesco> grupos = {
        {{T::toRetornoAbatimentoCancelado, T::toRetornoAbatimentoConcedido, T::toRetornoVencimentoAlterado},
         {},
         {{"P8", "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"}}},
        {{T::toRetornoAlteracaoOutrosDadosRejeitada},
         {{1, "01-Código do Banco inválido"},
          {31, "31-Concessão de desconto já existente ( Desconto anterior )"},
          {85, "85-Título com Pagamento Vinculado."},
          {88, "88-E-mail Pagador não lido no prazo 5 dias"},
          {91, "91-E-mail Pagador não recebido"}},
         {}},
        {{T::toRetornoBaixadoInstAgencia},
         {{0, "00-Baixado conforme instrucoes na agencia"},
          {14, "14-Titulo protestado"},
          {15, "15-Titulo excluido"},
          {16, "16-Titulo baixado pelo banco por decurso de prazo"},
          {20, "20-Titulo baixado e transferido para desconto"}},
         {}},
        {{T::toRetornoBaixadoViaArquivo},
         {{0, "00-Ocorrencia aceita"}, {10, "10=Baixa comandada pelo cliente"}},
         {}},
        {{T::toRetornoBaixaRejeitada},
         {{7, "07-Agencia\\Conta\\Digito invalidos"},
          {42, "42-Codigo para baixa/devolucao via Telebradesco invalido"},
          {70, "70-Transferencia para desconto nao permitido para a carteira"},
          {85, "85-Titulo com pagamento vinculado"}},
         {}},
        {{T::toRetornoComandoRecusado},
         {{28, "28-Código de desconto via Telebradesco inválido"},
          {94, "94-Título Penhorado – Instrução Não Liberada pela Agência"}},
         {}},
        {{T::toRetornoDebitoTarifas},
         {{2, "02-Tarifa de permanência título cadastrado"},
          {4, "04-Tarifa de protesto"},
          {12, "12-Tarifa de registro"},
          {13, "13-Tarifa titulo pago no Bradesco"},
          {52, "52-Cobrado baixa manual"},
          {53, "53-Baixa por acerto cliente"},
          {102, "102-TR. Agendamento Déb Aut"},
          {107, "107-Extrato de protesto"},
          {110, "110-Tarifa reg/pagto Bradesco Expresso"}},
         {}},
        {{T::toRetornoDesagendamentoDebitoAutomatico},
         {{81, "81-Tentativas esgotadas, baixado"},
          {82, "82-Tentativas esgotadas, pendente"},
          {83, "83-Cancelado pelo Pagador e Mantido Pendente, conforme negociação"},
          {84, "84-Cancelado pelo Pagador e baixado, conforme negociação"}},
         {}},
        {{T::toRetornoEntradaRejeitaCEPIrregular}, {{48, "48-CEP invalido"}}, {}},
        {{T::toRetornoLiquidado},
         {{0, "00-Titulo pago com dinheiro"},
          {15, "15-Titulo pago com cheque"},
          {42, "42-Rateio nao efetuado"}},
         {}},
        {{T::toRetornoLiquidadoAposBaixaOuNaoRegistro},
         {{0, "00-Pago com dinheiro"}, {15, "15-Pago com cheque"}},
         {}},
        {{T::toRetornoLiquidadoEmCartorio}, {{0, "00-Pago com dinheiro"}, {15, "15-Pago com cheque"}}, {}},
        {{T::toRetornoOcorrenciasDoSacado},
         {{78, "78-Pagador alega que faturamento e indevido"},
          {116, "116-Pagador aceita/reconhece o faturamento"}},
         {}},
        {{T::toRetornoRegistroConfirmado},
         {{0, "00-Ocorrencia aceita"},
          {67, "67-Débito automático agendado"},
          {90, "90-Email pagador nao enviado - Titulo com cobranca sem registro"}},
         {{"P1", "P1-Registrado com QR CODE PIX"},
          {"P2", "P2-Registrado sem QR CODE PIX"},
          {"P3", "P3-Chave Pix Inválida"},
          {"P4", "P4-Chave Pix sem Cadastro no DICT"},
          {"P5", "P5-Chave Pix não Compatível CNPJ/CPF ou Agência/Conta Informada"},
          {"P6", "P6-Identificador (TXID) em Duplicidade"},
          {"P7", "P7-Identificador (TXID) Inválido ou Não Encontrado"},
          {"P8", "P8-Alteração Não Permitida - QR CODE concluído, removido pelo PSP ou removido pelo usuário "
                 "recebedor"}}},
        {{T::toRetornoRegistroRecusado},
         {{2, "02-Codigo do registro detalhe invalido"},
          {5, "05-Codigo de Ocorrencia nao numerico"},
          {7, "Agencia\\Conta\\Digito invalido"},
          {9, "Nosso numero duplicado"},
          {63, "Entrada para titulo ja cadastrado"},
          {65, "Limite excedido"},
          {74, "Debito nao agendado - Conforme seu pedido titulo nao registrado"}},
         {}},
    };
    return grupos;
}

// What a motive code means on the family's rejection, instruction and confirmation returns, without its code;
// a bank's row of a code takes this text unless it words it otherwise.
const QHash<int, QString>& sentidos() {
    // The texts have no code because comForma puts it in front in each bank's form. Some numbers,
    // such as 0, 11 and 14, have no entry; a bank that lists one gets a general text unless its
    // wordings supply another. A text changed here changes for each bank that adds the code
    // without wording it itself.
    static const QHash<int, QString> t = {
        {1, "Código do Banco inválido"},
        {2, "Código do registro detalhe inválido"},
        {3, "Código do segmento inválido"},
        {4, "Código do movimento não permitido para a carteira"},
        {5, "Código de ocorrência não numérico"},
        {6, "Tipo/número de inscrição do pagador inválidos"},
        {7, "Agência/conta/dígito inválidos"},
        {8, "Nosso número inválido"},
        {9, "Nosso número duplicado"},
        {10, "Carteira inválida"},
        {12, "Tipo de documento inválido"},
        {13, "Identificação da emissão do boleto inválida"},
        {15, "Características da cobrança incompatíveis"},
        {16, "Data de vencimento inválida"},
        {17, "Data de vencimento anterior à data de emissão"},
        {18, "Vencimento fora do prazo de operação"},
        {20, "Valor do título inválido"},
        {21, "Espécie do título inválida"},
        {22, "Espécie não permitida para a carteira"},
        {24, "Data de emissão inválida"},
        {25, "Data de emissão posterior à data de entrada"},
        {26, "Código de juros de mora inválido"},
        {27, "Valor/taxa de juros de mora inválido"},
        {28, "Código do desconto inválido"},
        {29, "Valor do desconto maior ou igual ao valor do título"},
        {30, "Desconto a conceder não confere"},
        {31, "Concessão de desconto: já existe desconto anterior"},
        {32, "Valor do IOF inválido"},
        {33, "Valor do abatimento inválido"},
        {34, "Valor do abatimento maior ou igual ao valor do título"},
        {36, "Concessão de abatimento: já existe abatimento anterior"},
        {37, "Código para protesto inválido"},
        {38, "Prazo para protesto inválido"},
        {39, "Pedido de protesto não permitido para o título"},
        {40, "Título com ordem de protesto emitida"},
        {41, "Pedido de cancelamento/sustação para título sem instrução de protesto"},
        {42, "Código para baixa/devolução inválido"},
        {43, "Prazo para baixa/devolução inválido"},
        {44, "Código da moeda inválido"},
        {45, "Nome do pagador não informado"},
        {46, "Tipo/número de inscrição do pagador inválidos"},
        {47, "Endereço do pagador não informado"},
        {48, "CEP inválido"},
        {50, "CEP referente a um banco correspondente"},
        {52, "Unidade da federação inválida"},
        {53, "Tipo/número de inscrição do sacador/avalista inválidos"},
        {54, "Sacador/avalista não informado"},
        {57, "Código da multa inválido"},
        {58, "Data da multa inválida"},
        {59, "Valor/percentual da multa inválido"},
        {60, "Movimento para título não cadastrado"},
        {63, "Entrada para título já cadastrado"},
        {65, "Limite excedido"},
        {66, "Número de autorização inexistente"},
        {67, "Débito automático agendado"},
        {68, "Débito não agendado: erro nos dados da remessa"},
        {69, "Débito não agendado: pagador não consta do cadastro de autorizantes"},
        {70, "Débito não agendado: beneficiário não autorizado pelo pagador"},
        {71, "Débito não agendado: beneficiário não participa do débito automático"},
        {72, "Débito não agendado: código de moeda diferente de real"},
        {73, "Débito não agendado: data de vencimento inválida"},
        {74, "Débito não agendado: conforme seu pedido, título não registrado"},
        {75, "Débito não agendado: tipo/número de inscrição do debitado inválido"},
        {76, "Pagador eletrônico DDA"},
        {77, "Transferência para desconto não permitida para a carteira do título"},
        {79, "Data de juros de mora inválida"},
        {80, "Data do desconto inválida"},
        {85, "Título com pagamento vinculado"},
        {86, "Seu número inválido"},
        {88, "E-mail do pagador não lido no prazo de 5 dias"},
        {89, "E-mail do pagador não enviado: título com débito automático"},
        {90, "E-mail do pagador não enviado: título de cobrança sem registro"},
        {91, "E-mail do pagador não recebido"},
        {94, "Título penhorado: instrução não liberada pela agência"},
    };
    return t;
}

// What a code means on a debit of tariffs and costs.
const QHash<int, QString>& sentidosTarifa() {
    // Kept apart because the numbers overlap: 4 is the protest tariff here, but a movement not
    // permitted for the wallet in sentidos. The type alone decides which of the two tables montar
    // asks.
    static const QHash<int, QString> t = {
        {2, "Tarifa de permanência de título cadastrado"},
        {3, "Tarifa de sustação"},
        {4, "Tarifa de protesto"},
        {5, "Tarifa de outras instruções"},
        {6, "Tarifa de outras ocorrências"},
        {8, "Custas de protesto"},
        {12, "Tarifa de registro"},
        {13, "Tarifa de título pago no banco"},
        {14, "Tarifa de título pago na compensação"},
        {15, "Tarifa de título baixado não pago"},
        {16, "Tarifa de alteração de vencimento"},
        {17, "Tarifa de concessão de abatimento"},
        {18, "Tarifa de cancelamento de abatimento"},
        {19, "Tarifa de concessão de desconto"},
        {20, "Tarifa de cancelamento de desconto"},
        {52, "Cobrado baixa manual"},
        {53, "Baixa por acerto cliente"},
        {102, "TR. Agendamento Déb Aut"},
        {107, "Extrato de protesto"},
        {110, "Tarifa reg/pagto Bradesco Expresso"},
    };
    return t;
}

// How a bank writes the code in front of its text.
enum class Forma { Hifen, HifenEspaco, TravessaoEspaco, SemCodigo };
// How a motive the bank does not list reads: the code as received, or as two digits (cut to two or not).
enum class Restante { ComoRecebido, DoisDigitos, DoisDigitosCortado };

// The codes a bank adds under a type, their texts from the family's meanings in the bank's form.
struct Acrescimo {
    T tipo;
    // A code may already be in the bank's rows or be listed twice; the row that was there first
    // stays.
    std::vector<int> codigos;
    // The form belongs to the entry and not to the type, so one type may have two entries: Money
    // Plus's refusals 2 to 5 are listed with their code and the later ones without it.
    Forma forma = Forma::Hifen;
};

// A bank described as changes to Bradesco's rows. The lists are applied by montar in a fixed
// order, not in the order a bank's function fills them: inherited rows, types taken out, rows
// taken out, additions, wordings. An addition can therefore bring back a row that was taken out,
// and a wording wins over all that came before it.
struct Diferencas {
    // When false the table starts empty, letter codes included, and holds only the types that the
    // additions and wordings name.
    bool herdaBradesco = true;
    // Bradesco's letter codes (its Pix answers), which a bank without them does not list.
    bool letrasBradesco = true;
    // Removes a type's numbered rows together with its letter codes.
    std::vector<T> tiposRetirados;
    // Reaches numbered rows only; a single letter code cannot be taken out this way.
    std::vector<std::pair<T, int>> linhasRetiradas;
    // Fills gaps and never replaces: a code that is already present keeps its text. To change a
    // text, use redacoes.
    std::vector<Acrescimo> acrescimos;
    std::vector<std::pair<T, Texto>> redacoes; // rows worded otherwise, or added with their own text
    // Ends up as two flags of the table: ComoRecebido sets comoLido, DoisDigitosCortado sets
    // cortaCodigo, and DoisDigitos sets neither.
    Restante restante = Restante::DoisDigitos;
    // A type outside the table describes nothing (empty) rather than the fallback.
    bool tipoForaVazio = false;
    // A code asked by number reads as its first two digits, as a code read from the file.
    bool numeroEmDoisDigitos = false;
};

QString codigoImpresso(int codigo) {
    // Pads but does not cut: 7 becomes "07" and 102 stays "102".
    return QString::number(codigo).rightJustified(2, QLatin1Char('0'));
}

// With code 48 and the meaning "CEP inválido" the four forms read "48-CEP inválido", "48- CEP
// inválido", "48– CEP inválido" and "CEP inválido". The third has a dash, not a hyphen, so the two
// are different texts to whoever compares them.
QString comForma(Forma forma, int codigo, const QString& sentido) {
    switch (forma) {
    case Forma::Hifen:
        return codigoImpresso(codigo) + QLatin1Char('-') + sentido;
    case Forma::HifenEspaco:
        return codigoImpresso(codigo) + QStringLiteral("- ") + sentido;
    case Forma::TravessaoEspaco:
        return codigoImpresso(codigo) + QStringLiteral("– ") + sentido;
    case Forma::SemCodigo:
        return sentido;
    }
    // Reached only by a value outside the four forms; without it the function could end without
    // returning a text.
    return sentido;
}

// The bank's rows under each type it lists, as the bank class reads them; the texts built here live as long
// as the program.
TabelaMotivos montar(const Diferencas& d) {
    // The ordered maps bring the groups out by type and the rows by code, whatever order the
    // bank's lists have. With one entry for each type and code, a repeated row ends as a single
    // one.
    std::map<int, std::map<int, QString>> numeros;
    // The texts here stay pointers to the literals of gruposBradesco, which live as long as the
    // program; only the codes need storage further down.
    std::map<int, std::map<QString, const char*>> letras;
    if (d.herdaBradesco)
        for (const GrupoBradesco& g : gruposBradesco())
            for (const T tipo : g.tipos) {
                // The index creates the type's entry even when the group has no numbered rows. The
                // last loop goes through numeros, so without this a type with letters only, such
                // as the granted rebate with its "P8", would never reach the table.
                std::map<int, QString>& n = numeros[int(tipo)];
                for (const Texto& t : g.porCodigo)
                    n[t.codigo] = QString::fromUtf8(t.texto);
                if (d.letrasBradesco)
                    for (const auto& [codigo, texto] : g.porTexto)
                        letras[int(tipo)][QString::fromLatin1(codigo)] = texto;
            }
    // Has to come before the additions and wordings, which may then fill the same type afresh.
    for (const T tipo : d.tiposRetirados) {
        numeros.erase(int(tipo));
        letras.erase(int(tipo));
    }
    // Uses find because the index operator would create the type, and the bank would then list an
    // empty group for something it does not have.
    for (const auto& [tipo, codigo] : d.linhasRetiradas)
        if (const auto it = numeros.find(int(tipo)); it != numeros.end())
            it->second.erase(codigo);
    for (const Acrescimo& a : d.acrescimos) {
        // Here creating the type is wanted: for a bank without Bradesco's rows this is where most
        // of its groups begin.
        std::map<int, QString>& n = numeros[int(a.tipo)];
        const QHash<int, QString>& s = a.tipo == T::toRetornoDebitoTarifas ? sentidosTarifa() : sentidos();
        for (const int codigo : a.codigos) {
            // Keeps the inherited wording: under refused write-offs Money Plus's 85 stays
            // "85-Titulo com pagamento vinculado", while 60, which the base lacks, gets the
            // family's text. It also lets the code lists overlap.
            if (n.contains(codigo))
                continue;
            // A code the family gives no meaning keeps the meaning of its group's occurrence.
            const QString sentido = s.value(codigo, a.tipo == T::toRetornoDebitoTarifas
                                                        ? QStringLiteral("Débito de tarifas/custas")
                                                        : QStringLiteral("Motivo não especificado"));
            // Money Plus's confirmation 48 becomes "48-CEP inválido", and its tariff 21, for which
            // sentidosTarifa has no entry, "21-Débito de tarifas/custas".
            n[codigo] = comForma(a.forma, codigo, sentido);
        }
    }
    // Comes last and tests nothing, so it replaces a row or creates it, along with its type: the
    // settlement rows of Unicred RS's CNAB 400 table exist only through this step. Of two wordings
    // for one row the later in the list wins, which Uniprime relies on.
    for (const auto& [tipo, t] : d.redacoes)
        numeros[int(tipo)][t.codigo] = QString::fromUtf8(t.texto);

    // The table keeps bare pointers, so the bytes behind them must outlive this call. A deque
    // leaves its earlier elements in place when it grows. It is shared by all calls and has no
    // lock: motivos calls montar only while its static tables are being built, one after the
    // other, and a call from elsewhere would have to keep to that.
    static std::deque<QByteArray> textos;
    TabelaMotivos tabela;
    for (const auto& [tipo, linhas] : numeros) {
        // Each type gets a group of its own, even where Bradesco's rows were written once for
        // three types.
        GrupoMotivos g{{T(tipo)}, {}};
        for (const auto& [codigo, texto] : linhas)
            g.motivos.push_back({codigo, textos.emplace_back(texto.toUtf8()).constData()});
        // The code is a text built for this table and goes into textos; the description is a
        // literal and goes in as it is.
        if (const auto it = letras.find(tipo); it != letras.end())
            for (const auto& [codigo, texto] : it->second)
                g.letras.push_back({textos.emplace_back(codigo.toLatin1()).constData(), texto});
        tabela.grupos.push_back(std::move(g));
    }
    tabela.semMotivo = "%1 - Outros Motivos";
    // A null text stands for "describes nothing"; otherwise a type the bank does not list reads
    // the same as a motive it does not list. Only Unicred RS's CNAB 240 table asks for the null.
    tabela.semGrupo = d.tipoForaVazio ? nullptr : tabela.semMotivo;
    tabela.cortaCodigo = d.restante == Restante::DoisDigitosCortado;
    tabela.comoLido = d.restante == Restante::ComoRecebido;
    // This flag and the next are the same for each bank, which is why Diferencas has no field for
    // them.
    tabela.porTexto = true;
    tabela.aparaTexto = true;
    tabela.numeroComoTexto = d.numeroEmDoisDigitos;
    return tabela;
}

// Both ends are included: faixa(2, 6) gives the five codes 2 to 6. A start beyond the end gives an
// empty list.
std::vector<int> faixa(int de, int ate) {
    std::vector<int> v;
    for (int i = de; i <= ate; ++i)
        v.push_back(i);
    return v;
}

// Keeps the order of the parts and any repeated code, which montar then skips. In the Money Plus
// tariffs the part {8} is a list holding the number 8, not a list of eight elements.
std::vector<int> juntos(std::initializer_list<std::vector<int>> partes) {
    std::vector<int> v;
    for (const auto& p : partes)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Bradesco's rows as they stand: no row is added, removed or reworded, and only the reading of
// motives departs from the defaults.
Diferencas bradesco() {
    Diferencas d;
    d.restante = Restante::ComoRecebido;
    d.numeroEmDoisDigitos = true;
    return d;
}

// Unicred RS keeps a table of its own per layout: nothing of Bradesco's but the wording of the rows it
// shares.
Diferencas unicredRS240() {
    Diferencas d;
    // Without this the base would add types such as the settlements, which this layout is meant to
    // leave undescribed.
    d.herdaBradesco = false;
    d.restante = Restante::DoisDigitosCortado;
    // The table has two types, the refusal and the confirmation. A settlement or write-off
    // therefore gets no text under this layout, where the CNAB 400 table of the same bank falls
    // back to "Outros Motivos".
    d.tipoForaVazio = true;
    d.acrescimos = {
        {T::toRetornoRegistroRecusado,
         {1,  4,  5,  6,  7,  8,  9,  10, 12, 15, 16, 17, 18, 20, 24, 25, 26, 27, 28, 29, 30,
          33, 34, 37, 38, 39, 40, 41, 45, 46, 47, 48, 52, 57, 58, 59, 60, 63, 79, 80, 86}},
    };
    // Replaces four of the refusals added above (1, 8, 15 and 86) and creates the confirmation
    // with its only row. The "01 - " with blanks on both sides is a form comForma does not write,
    // so the text has to be given whole.
    d.redacoes = {
        {T::toRetornoRegistroConfirmado, {0, "00-Ocorrencia aceita"}},
        {T::toRetornoRegistroRecusado, {1, "01 - Código do Banco Inválido"}},
        {T::toRetornoRegistroRecusado, {8, "08-Nosso Número Inválido"}},
        {T::toRetornoRegistroRecusado,
         {15, "15-Data de Vencimento inferior a 5 dias uteis para remessa gráfica"}},
        {T::toRetornoRegistroRecusado, {86, "86-Seu Número Inválido"}},
    };
    return d;
}

Diferencas unicredRS400() {
    Diferencas d;
    d.herdaBradesco = false;
    d.restante = Restante::DoisDigitosCortado;
    // Refused instructions are filed under toRetornoInstrucaoRejeitada, as Alfa does, while
    // Bradesco, Money Plus and Bradesco-SICOOB file theirs under toRetornoComandoRecusado. Codes
    // moved to the other type would no longer be found under this one.
    d.acrescimos = {
        {T::toRetornoAlteracaoOutrosDadosRejeitada,
         {1, 4, 5, 8, 15, 16, 17, 18, 24, 29, 30, 31, 33, 34, 38, 39, 40, 42, 60, 85}},
        {T::toRetornoBaixaRejeitada, {4, 7, 8, 10, 15, 40, 60, 77, 85}},
        {T::toRetornoInstrucaoRejeitada,
         {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29,
          30, 31, 33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 60, 85, 86}},
        {T::toRetornoRegistroRecusado,
         {2, 3, 4, 5, 7, 8, 9, 10, 16, 18, 20, 21, 22, 24, 38, 44, 45, 46, 47, 48, 63}},
    };
    // None of these types has additions, so the rows here are the whole of their groups. Some
    // repeat Bradesco's text word for word because this bank does not inherit it, and a change to
    // the base has to be made here as well.
    d.redacoes = {
        {T::toRetornoBaixadoInstAgencia, {0, "00-Baixado comandada"}},
        {T::toRetornoBaixadoViaArquivo, {0, "00-Ocorrencia aceita"}},
        {T::toRetornoBaixadoViaArquivo, {10, "10=Baixa comandada pelo cliente"}},
        {T::toRetornoEntradaRejeitaCEPIrregular, {0, "00-CEP invalido"}},
        {T::toRetornoLiquidado, {0, "00-Titulo pago com dinheiro"}},
        {T::toRetornoLiquidado, {15, "15-Titulo pago com cheque"}},
        {T::toRetornoLiquidado, {42, "42-Rateio nao efetuado"}},
        {T::toRetornoLiquidadoEmCartorio, {0, "00-Pago com dinheiro"}},
        {T::toRetornoLiquidadoEmCartorio, {15, "15-Pago com cheque"}},
        {T::toRetornoRegistroConfirmado, {0, "00-Ocorrencia aceita"}},
    };
    return d;
}

// Money Plus: Bradesco's rows with many codes more; the refusal rows past 05 are bare texts.
Diferencas moneyPlus() {
    // Sulcredi and Sisprime start from a copy of this, Nordeste, Bic and HSBC from a copy of
    // Sulcredi's, and Uniprime from Sisprime's. A change here therefore reaches seven tables and
    // should be checked against each of them.
    Diferencas d;
    d.restante = Restante::DoisDigitos;
    // All that these three types hold in the base is the letter code "P8". The confirmation keeps
    // its own letters, its "P8" among them.
    d.tiposRetirados = {T::toRetornoAbatimentoCancelado, T::toRetornoAbatimentoConcedido,
                        T::toRetornoVencimentoAlterado};
    // Only what the base lacks takes the family's text: among the refused write-offs 7, 42 and 85
    // stay in Bradesco's words, and 4, 8, 10, 15, 40 and 60 are new. The tariff range 12 to 107
    // covers many numbers without a meaning of their own, which get the general tariff text, while
    // 7, 9 to 11, 108 and 109 are not listed at all.
    d.acrescimos = {
        {T::toRetornoAlteracaoOutrosDadosRejeitada,
         {1,  4,  5,  8,  15, 16, 17, 18, 24, 26, 27, 28, 29, 30, 31, 32, 33,
          34, 38, 39, 40, 42, 46, 48, 53, 54, 57, 58, 60, 79, 80, 85, 88, 91}},
        {T::toRetornoBaixaRejeitada, {4, 7, 8, 10, 15, 40, 42, 60, 85}},
        {T::toRetornoComandoRecusado,
         {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30, 31,
          33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 85, 86, 94}},
        {T::toRetornoDebitoTarifas, juntos({faixa(2, 6), {8}, faixa(12, 107), {110}})},
        {T::toRetornoRegistroConfirmado, {0,  1,  4,  15, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50,
                                          53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 76, 86, 89, 90}},
        {T::toRetornoRegistroRecusado, {2, 3, 4, 5}},
        {T::toRetornoRegistroRecusado,
         {7,  8,  9,  10, 13, 16, 18, 20, 21, 22, 24, 28, 38, 44, 45,
          46, 47, 48, 50, 63, 65, 66, 68, 69, 70, 71, 72, 73, 74, 75},
         Forma::SemCodigo},
    };
    // Bradesco's code 70 of a refused write-off is 77 here, its text kept as it was.
    d.linhasRetiradas = {{T::toRetornoBaixaRejeitada, 70}};
    // The functions that start from this one append to the list; assigning it there would drop
    // this row.
    d.redacoes = {
        {T::toRetornoBaixaRejeitada, {77, "70-Transferencia para desconto nao permitido para a carteira"}},
    };
    return d;
}

// Sulcredi: Money Plus's rows but the confirmation's motive 76.
Diferencas sulcredi() {
    Diferencas d = moneyPlus();
    // The code has to leave the additions themselves: montar takes rows out before it adds, so a
    // removal alone would see 76 come back.
    for (Acrescimo& a : d.acrescimos)
        if (a.tipo == T::toRetornoRegistroConfirmado)
            std::erase(a.codigos, 76);
    d.linhasRetiradas.push_back({T::toRetornoRegistroConfirmado, 76});
    return d;
}

// Sisprime: Money Plus's rows, a motive it does not list cut to two digits, tariff 13 in its own words.
Diferencas sisprime() {
    Diferencas d = moneyPlus();
    // Replaces Money Plus's choice, so Uniprime, built on this one, cuts to two digits as well.
    d.restante = Restante::DoisDigitosCortado;
    d.numeroEmDoisDigitos = true;
    // The base already has a tariff 13 that names Bradesco. An addition would leave it standing,
    // so the new text has to be a wording.
    d.redacoes.push_back({T::toRetornoDebitoTarifas, {13, "13-Tarifa titulo pago no banco cedente"}});
    return d;
}

// The rows Nordeste, Bic and HSBC word with the payer called "sacado".
void comSacado(Diferencas& d) {
    // All four rows exist in Bradesco's base with the word "Pagador"; the codes stay the same and
    // only the text is replaced.
    const std::pair<T, Texto> linhas[] = {
        {T::toRetornoDesagendamentoDebitoAutomatico,
         {83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"}},
        {T::toRetornoDesagendamentoDebitoAutomatico,
         {84, "84-Cancelado pelo sacado e baixado, conforme negociação"}},
        {T::toRetornoOcorrenciasDoSacado, {78, "78-Sacado alega que faturamento e indevido"}},
        {T::toRetornoOcorrenciasDoSacado, {116, "116-Sacado aceita/reconhece o faturamento"}},
    };
    // Appended, so the wordings the bank already has are kept, and any it adds after this call win
    // over these.
    d.redacoes.insert(d.redacoes.end(), std::begin(linhas), std::end(linhas));
}

// Banco do Nordeste: Sulcredi's rows with the payer called "sacado", a motive it does not list cut to two
// digits.
Diferencas nordeste() {
    // Starting from Sulcredi brings along all of Money Plus's rows and leaves the confirmation 76
    // out.
    Diferencas d = sulcredi();
    d.restante = Restante::DoisDigitosCortado;
    comSacado(d);
    // Takes the place of the family's "15-Características da cobrança incompatíveis", which Money
    // Plus's additions bring in.
    d.redacoes.push_back(
        {T::toRetornoRegistroConfirmado, {15, "15-Caracteristicas de Cobranca Imcompativeis"}});
    return d;
}

// Uniprime: Sisprime's rows without the DDA confirmation 76, its tariffs under its own name.
Diferencas uniprime() {
    Diferencas d = sisprime();
    // Same step as in sulcredi, needed again because this copy comes from Sisprime, which still
    // has the 76.
    for (Acrescimo& a : d.acrescimos)
        if (a.tipo == T::toRetornoRegistroConfirmado)
            std::erase(a.codigos, 76);
    d.linhasRetiradas.push_back({T::toRetornoRegistroConfirmado, 76});
    // The list now holds two wordings of tariff 13, Sisprime's and this one. The later wins, so
    // this line has to stay after the copy and be appended, not put in front.
    d.redacoes.push_back({T::toRetornoDebitoTarifas, {13, "13-Tarifa titulo pago no Uniprime"}});
    // Replaces the inherited text of 110, which names Bradesco Expresso.
    d.redacoes.push_back({T::toRetornoDebitoTarifas, {110, "110-Tarifa reg/pagto Uniprime"}});
    return d;
}

// Alfa: its own wording over the same kind of groups ("01- ..."; confirmations "00-..."; refusals "02– ...").
Diferencas alfa() {
    Diferencas d;
    // Alfa writes a blank after the hyphen in most groups, so inherited rows, with their texts
    // already whole, would keep the wrong form.
    d.herdaBradesco = false;
    d.restante = Restante::DoisDigitosCortado;
    // The form changes with the type: "04- " for refused changes, write-offs and instructions,
    // "04-" for confirmations and "04– " for refusals. Confirmation 0 has no meaning in the family
    // and would read "00-Motivo não especificado", but the wording below replaces it.
    d.acrescimos = {
        {T::toRetornoAlteracaoOutrosDadosRejeitada,
         {1, 4, 5, 8, 15, 16, 17, 18, 24, 29, 30, 31, 33, 34, 38, 39, 40, 42, 60, 85},
         Forma::HifenEspaco},
        {T::toRetornoBaixaRejeitada, {4, 7, 8, 10, 15, 40, 42, 60, 77, 85}, Forma::HifenEspaco},
        {T::toRetornoInstrucaoRejeitada,
         {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30, 31,
          33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 77, 85, 86},
         Forma::HifenEspaco},
        {T::toRetornoRegistroConfirmado, {0,  1,  4,  15, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48,
                                          50, 53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 86, 89, 90}},
        {T::toRetornoRegistroRecusado,
         {2, 3, 4, 5, 7, 8, 9, 10, 16, 18, 20, 21, 22, 24, 38, 44, 50, 63, 68, 69, 70, 71, 72, 73, 74, 75},
         Forma::TravessaoEspaco},
    };
    // These texts do not pass through comForma, so each must carry the form of its group by hand.
    // Two of them add codes that the lists above leave out, the confirmation 76 and the refusal
    // 65, and the settlement, tariff and write-off confirmation groups consist of nothing else.
    d.redacoes = {
        {T::toRetornoAlteracaoOutrosDadosRejeitada, {1, "01- Código do Banco inválido"}},
        {T::toRetornoBaixadoInstAgencia, {0, "00- Baixado conforme instrucoes na agencia"}},
        {T::toRetornoBaixadoInstAgencia, {14, "14- Titulo protestado"}},
        {T::toRetornoBaixadoInstAgencia, {15, "15- Titulo excluido"}},
        {T::toRetornoBaixadoInstAgencia, {16, "16- Titulo baixado pelo banco por decurso de prazo"}},
        {T::toRetornoBaixadoInstAgencia, {20, "20- Titulo baixado e transferido para desconto"}},
        {T::toRetornoBaixadoViaArquivo, {10, "10- Baixa comandada pelo cliente"}},
        {T::toRetornoBaixaRejeitada, {7, "07- Agencia\\Conta\\Digito invalidos"}},
        {T::toRetornoBaixaRejeitada, {77, "77- Transferencia para desconto nao permitido para a carteira"}},
        {T::toRetornoDebitoTarifas, {3, "03- Tarifa de sustação"}},
        {T::toRetornoDebitoTarifas, {4, "04- Tarifa de protesto"}},
        {T::toRetornoDebitoTarifas, {8, "08- Custas de protesto"}},
        {T::toRetornoDesagendamentoDebitoAutomatico, {81, "81- Tentativas esgotadas, baixado"}},
        {T::toRetornoDesagendamentoDebitoAutomatico, {82, "82- Tentativas esgotadas, pendente"}},
        {T::toRetornoEntradaRejeitaCEPIrregular, {48, "48- CEP invalido"}},
        {T::toRetornoInstrucaoRejeitada, {7, "07- Agência/Conta/dígito inválidos"}},
        {T::toRetornoInstrucaoRejeitada, {86, "86- Seu número inválido"}},
        {T::toRetornoLiquidado, {0, "00- Titulo pago com dinheiro"}},
        {T::toRetornoLiquidado, {15, "15- Titulo pago com cheque"}},
        {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, {0, "00- Pago com dinheiro"}},
        {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, {15, "15- Pago com cheque"}},
        {T::toRetornoLiquidadoEmCartorio, {0, "00- Pago com dinheiro"}},
        {T::toRetornoLiquidadoEmCartorio, {15, "15- Pago com cheque"}},
        {T::toRetornoRegistroConfirmado, {0, "00-Ocorrencia aceita"}},
        {T::toRetornoRegistroConfirmado,
         {76, "76-Pagador Eletrônico DDA (NOVO)- Esse motivo somente será disponibilizado no arquivo retorno "
              "para as empresas cadastradas nessa condição"}},
        {T::toRetornoRegistroRecusado, {2, "02– Código do registro detalhe inválido"}},
        {T::toRetornoRegistroRecusado, {7, "07– Agência/conta/Digito - |Inválido"}},
        {T::toRetornoRegistroRecusado, {65, "65– Título rejeitado na operação - Cevar."}},
    };
    return d;
}

// The refused write-offs as Bradesco's correspondents word them, each with its own text (77 under "70-").
const std::vector<Texto>& baixaRejeitadaCorrespondentes() {
    // Used in two ways: for Bradesco-SICOOB, which inherits nothing, these ten rows are the whole
    // group, and for Bic they replace the mixture of Bradesco's and the family's texts. For
    // instance 60 reads "nao cadastrado" without accents instead of the family's "não cadastrado".
    static const std::vector<Texto> t = {
        {4, "04-Codigo de ocorrencia nao permitido para a carteira"},
        {7, "07-Agencia\\Conta\\Digito invalidos"},
        {8, "08-Nosso numero invalido"},
        {10, "10-Carteira invalida"},
        {15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
        {40, "40-Titulo com ordem de protesto emitido"},
        {42, "42-Codigo para baixa/devolucao via Telebradesco invalido"},
        {60, "60-Movimento para titulo nao cadastrado"},
        {77, "70-Transferencia para desconto nao permitido para a carteira"},
        {85, "85-Titulo com pagamento vinculado"},
    };
    return t;
}

// Bradesco-SICOOB: a short table of its own; the refusal rows past 05 are bare texts, and the settlements
// describe no motive (their codes read "00 - Outros Motivos").
Diferencas bradescoSicoob() {
    Diferencas d;
    // Nothing comes from the base, so a type that is not named below, such as toRetornoLiquidado,
    // has no group and falls back to the general text.
    d.herdaBradesco = false;
    d.restante = Restante::DoisDigitos;
    d.numeroEmDoisDigitos = true;
    // The refusals are split in two entries because the form belongs to the entry: 2 to 5 read
    // "03-Código do segmento inválido", 7 and later only the meaning.
    d.acrescimos = {
        {T::toRetornoRegistroConfirmado,
         {0, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50, 53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 86}},
        {T::toRetornoRegistroRecusado, {2, 3, 4, 5}},
        {T::toRetornoRegistroRecusado,
         {7, 8, 9, 10, 16, 18, 20, 21, 22, 24, 38, 44, 50, 63, 68, 69, 70, 71, 72, 73, 74, 75},
         Forma::SemCodigo},
        {T::toRetornoAlteracaoOutrosDadosRejeitada,
         {1, 4, 5, 8, 15, 16, 17, 18, 24, 29, 30, 31, 33, 34, 38, 39, 40, 42, 60, 85}},
        {T::toRetornoComandoRecusado,
         {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30,
          31, 33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 85, 86}},
    };
    // Texts given here must follow the split above, so the refusals past 5 are written without a
    // code. A wording may also change the meaning: refusal 44 speaks of the agency here, where the
    // family's text speaks of the currency.
    d.redacoes = {
        {T::toRetornoRegistroConfirmado, {0, "00-Ocorrencia aceita"}},
        {T::toRetornoRegistroConfirmado, {67, "67-Débito automático agendado"}},
        {T::toRetornoRegistroConfirmado, {86, "86-Seu número do documento inválido"}},
        {T::toRetornoRegistroRecusado, {2, "02-Codigo do registro detalhe invalido"}},
        {T::toRetornoRegistroRecusado, {7, "Agencia\\Conta\\Digito invalido"}},
        {T::toRetornoRegistroRecusado, {9, "Nosso numero duplicado"}},
        {T::toRetornoRegistroRecusado, {44, "Agencia cedente nao prevista"}},
        {T::toRetornoRegistroRecusado,
         {74, "Debito nao agendado - Conforme seu pedido titulo nao registrado"}},
        {T::toRetornoBaixadoViaArquivo, {10, "10=Baixa comandada pelo cliente"}},
        {T::toRetornoBaixadoInstAgencia, {0, "00-Baixa Comandada"}},
        {T::toRetornoBaixadoInstAgencia, {14, "14-Titulo protestado"}},
        {T::toRetornoBaixadoInstAgencia, {15, "15-Titulo excluido"}},
        {T::toRetornoEntradaRejeitaCEPIrregular, {48, "48-CEP invalido"}},
        {T::toRetornoDebitoTarifas, {3, "03-Tarifa de sustação"}},
        {T::toRetornoDebitoTarifas, {4, "04-Tarifa de protesto"}},
        {T::toRetornoDebitoTarifas, {8, "08-Custas de protesto"}},
        {T::toRetornoAlteracaoOutrosDadosRejeitada, {1, "01-Código do Banco inválido"}},
        {T::toRetornoAlteracaoOutrosDadosRejeitada,
         {31, "31-Concessão de desconto já existente ( Desconto anterior )"}},
        {T::toRetornoAlteracaoOutrosDadosRejeitada, {85, "85-Título com Pagamento Vinculado."}},
        {T::toRetornoComandoRecusado, {28, "28-Código de desconto via Telebradesco inválido"}},
        {T::toRetornoComandoRecusado,
         {41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"}},
        {T::toRetornoComandoRecusado, {86, "86-Seu número inválido"}},
        {T::toRetornoDesagendamentoDebitoAutomatico, {81, "81-Tentativas esgotadas, baixado"}},
        {T::toRetornoDesagendamentoDebitoAutomatico, {82, "82-Tentativas esgotadas, pendente"}},
    };
    // Has to follow the assignment of redacoes, which would otherwise wipe these rows out.
    for (const Texto& t : baixaRejeitadaCorrespondentes())
        d.redacoes.push_back({T::toRetornoBaixaRejeitada, t});
    return d;
}

// Banco Bic: Sulcredi's rows without Bradesco's Pix letters, the payer called "sacado", a few written its
// own way.
Diferencas bic() {
    Diferencas d = sulcredi();
    // Keeps "P1" to "P8" out of the confirmations; the numbered rows of the same type are not
    // affected.
    d.letrasBradesco = false;
    d.numeroEmDoisDigitos = true;
    // Goes before the bank's own rows, so that one of those could still replace a row set here.
    comSacado(d);
    // The refusals 13 and 75 are bare texts, like the rest of that group past 5. Tariff 85 falls
    // in Money Plus's range 12 to 107 and would otherwise show the general tariff text.
    const std::pair<T, Texto> proprias[] = {
        {T::toRetornoRegistroConfirmado,
         {90, "90-Email sacado nao enviado - Titulo com cobranca sem registro"}},
        {T::toRetornoRegistroRecusado, {13, "Idetificacao da emissao do boleto invalida"}},
        {T::toRetornoRegistroRecusado,
         {75, "Debito nao agendado - Tipo de numero de inscricao de debitado invalido"}},
        {T::toRetornoDebitoTarifas, {85, "85-Sem uso"}},
        {T::toRetornoAlteracaoOutrosDadosRejeitada, {88, "88-E-mail Sacado não lido no prazo 5 dias"}},
        {T::toRetornoAlteracaoOutrosDadosRejeitada, {91, "91-E-mail sacado não recebido"}},
    };
    d.redacoes.insert(d.redacoes.end(), std::begin(proprias), std::end(proprias));
    // Overrides each refused write-off that came through Sulcredi, the 77 included, whose text is
    // the same in both lists.
    for (const Texto& t : baixaRejeitadaCorrespondentes())
        d.redacoes.push_back({T::toRetornoBaixaRejeitada, t});
    return d;
}

// HSBC: Sulcredi's rows, the payer called "sacado", a few written its own way.
Diferencas hsbc() {
    // Unlike Bic, this bank keeps Bradesco's letter codes, and a motive it does not list follows
    // Money Plus's setting, two digits without the cut.
    Diferencas d = sulcredi();
    comSacado(d);
    // Mostly replaces texts that already exist: tariff 55 has no meaning in the family and would
    // read as the general tariff text, and refusal 66 stays a bare text like its neighbours.
    const std::pair<T, Texto> proprias[] = {
        {T::toRetornoRegistroRecusado, {3, "03-Codigo da Ocorrencia Invalida"}},
        {T::toRetornoRegistroRecusado, {66, "Numero autorizacao inexistente"}},
        {T::toRetornoRegistroConfirmado, {89, "89-Email sacado nao enviado - Titulo com debito automatico"}},
        {T::toRetornoDebitoTarifas, {55, "55-BIFAX"}},
        {T::toRetornoComandoRecusado, {50, "50-CEP referente a um Banco correspondente"}},
        {T::toRetornoAlteracaoOutrosDadosRejeitada, {26, "26-Código de juros de mora inválido"}},
        {T::toRetornoAlteracaoOutrosDadosRejeitada, {57, "57-Código da multa inválido"}},
        {T::toRetornoAlteracaoOutrosDadosRejeitada, {91, "91-E-mail sacado não recebido"}},
    };
    d.redacoes.insert(d.redacoes.end(), std::begin(proprias), std::end(proprias));
    return d;
}

} // namespace

const TabelaMotivos* motivos(Banco banco, TRUVeLayoutRemessa layout) {
    // In the order of Banco; Unicred RS's CNAB 240 table apart.
    static const std::vector<TabelaMotivos> tabelas = [] {
        std::vector<TabelaMotivos> v;
        // The place in this list is the value of the Banco enumerator, so a bank must be added at
        // the same place in both; one inserted here alone would give each later bank its
        // neighbour's motives. Each function is called once, while the vector is being filled.
        for (Diferencas (*d)() : {bradesco, unicredRS400, moneyPlus, alfa, sulcredi, uniprime, sisprime,
                                  nordeste, bradescoSicoob, bic, hsbc})
            v.push_back(montar(d()));
        return v;
    }();
    // Built at the first call for any bank, after the vector above is complete. Like the vector it
    // does not change afterwards, so the pointers returned stay good for the whole run.
    static const TabelaMotivos unicred240 = montar(unicredRS240());
    // Only this pair has a table of its own; for the other banks the layout makes no difference.
    if (banco == Banco::UnicredRS && layout == TRUVeLayoutRemessa::c240)
        return &unicred240;
    // at() throws std::out_of_range for a Banco value past the eleven tables, where the plain
    // index would read beyond the vector.
    return &tabelas.at(std::size_t(banco));
}

TRUVeTipoOcorrencia tipoRemessa(int codigo) {
    // Only the codes that mean something other than registering a title are listed.
    static const QHash<int, T> t = {
        {2, T::toRemessaBaixar},
        {3, T::toRemessaProtestoFinsFalimentares},
        {4, T::toRemessaConcederAbatimento},
        {5, T::toRemessaCancelarAbatimento},
        {6, T::toRemessaAlterarVencimento},
        {7, T::toRemessaAlterarControleParticipante},
        {8, T::toRemessaAlterarNumeroControle},
        {9, T::toRemessaProtestar},
        {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
        {19, T::toRemessaCancelarInstrucaoProtesto},
        {22, T::toRemessaTransfCessaoCreditoIDProd10},
        {23, T::toRemessaTransferenciaCarteira},
        {24, T::toRemessaDevTransferenciaCarteira},
        {31, T::toRemessaOutrasOcorrencias},
        {68, T::toRemessaAcertarRateioCredito},
        {69, T::toRemessaCancelarRateioCredito},
    };
    // A code without a row, 1 and 0 included, counts as a registration, so a new instruction code
    // has to be added above or it will be taken for a new title.
    return t.value(codigo, T::toRemessaRegistrar);
}

} // namespace talvex::bankslip::bradescoFamilia
