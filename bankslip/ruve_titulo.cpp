/*
 * Keeps the rules of a slip's data and the memory that slips live in. Setters check or reshape a
 * value by the bank, beneficiary and layout reached through the owning component, and keep the
 * protest and negativation dates in step with the due date. Titles and payers take their memory
 * from locked pools. While a recycler is active on a thread, old titles are rebuilt in place and
 * their text buffers handed to the next ones. Prefetch steps load titles a few places ahead of
 * their use.
 */
#include "bankslip/ruve_titulo.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_cedente.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Free places of one object size, taken from blocks that stay for the life of the program (a pool itself
// is never destroyed, so that an object dropped at exit still finds it).
class BlockPool {
public:
    static constexpr std::size_t kPerBlock = 256;
    explicit BlockPool(std::size_t size) : m_size(size) {}

    // Hands out raw memory for one object; the constructor runs afterwards. The lock is needed
    // because threads share the pool.
    void* take() {
        const std::lock_guard lock(m_mutex);
        if (m_free.empty()) {
            std::unique_ptr<std::byte[]> block(new std::byte[m_size * kPerBlock]);
            // Room for every place there will be, so that giving one back never allocates.
            m_free.reserve((m_blocks.size() + 1) * kPerBlock);
            // Places lie m_size bytes apart, and since m_size is the object's sizeof, each one is
            // aligned for it.
            for (std::size_t i = 0; i < kPerBlock; ++i)
                m_free.push_back(block.get() + i * m_size);
            m_blocks.push_back(std::move(block));
        }
        // Last in, first out: the place given back most recently, likely still in the caches, is
        // the next one used.
        void* place = m_free.back();
        m_free.pop_back();
        return place;
    }
    // An object of another size (a derived class) came from the general heap.
    void give(void* p, std::size_t size) {
        if (!p)
            return;
        if (size != m_size)
            return ::operator delete(p);
        const std::lock_guard lock(m_mutex);
        // Capacity was reserved for all places of all blocks, so this cannot throw inside the
        // noexcept operator delete.
        m_free.push_back(p);
    }

private:
    const std::size_t m_size;
    std::mutex m_mutex;
    // Points into m_blocks, whose memory is therefore kept even when all its places are free.
    std::vector<void*> m_free;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
};

BlockPool& titlePool() {
    static BlockPool* pool = new BlockPool(sizeof(TRUVeTitulo));
    return *pool;
}

BlockPool& payerPool() {
    static BlockPool* pool = new BlockPool(sizeof(TRUVeSacado));
    return *pool;
}

// Qt numbers the days from Monday 1 to Sunday 7; an invalid date gives 0 and so counts as no
// weekend.
bool isWeekendDay(const QDate& date) {
    return date.dayOfWeek() >= Qt::Saturday;
}

// Monday-to-Friday days after `from` up to and including `to`; no holiday calendar.
int businessDaysAfter(const QDate& from, const QDate& to) {
    // From a Friday to the next Monday the count is 1. When `to` is not after `from` the loop does
    // not run and the count is 0.
    int count = 0;
    for (QDate d = from.addDays(1); d <= to; d = d.addDays(1))
        if (!isWeekendDay(d))
            ++count;
    return count;
}

// One day after a Friday is Monday, two is Tuesday. With zero or fewer days `from` comes back
// unchanged, even on a weekend.
QDate addBusinessDays(const QDate& from, int days) {
    QDate d = from;
    for (int counted = 0; counted < days;) {
        d = d.addDays(1);
        if (!isWeekendDay(d))
            ++counted;
    }
    return d;
}

} // namespace

QString TRUVeOcorrencia::CodigoBanco() const {
    if (!m_codeFromReturn.isEmpty())
        return m_codeFromReturn;
    return m_titulo->RUVeBoleto()->Banco()->TipoOcorrenciaToCod(Tipo);
}

QString TRUVeOcorrencia::Descricao() const {
    TRUVeBanco* banco = m_titulo->RUVeBoleto()->Banco();
    if (m_codeFromReturn.isEmpty())
        return banco->TipoOcorrenciaToDescricao(Tipo);
    bool numero = false;
    // A code that is not a number leaves numero false and goes straight to the text of the type.
    const int codigo = m_codeFromReturn.toInt(&numero);
    if (numero) {
        const QString propria = banco->BancoClass()->CodOcorrenciaToDescricao(codigo);
        if (!propria.isEmpty())
            return propria;
    }
    const QString descricao = banco->TipoOcorrenciaToDescricao(Tipo);
    // The type's text is used only if the type maps back to the very code read. If "99" was read
    // and the type's own code is "02", the generic text is returned.
    if (banco->TipoOcorrenciaToCod(Tipo) != m_codeFromReturn || descricao.isEmpty())
        return QStringLiteral("Outras Ocorrências");
    return descricao;
}

QString TRUVeOcorrencia::TextoOcorrencia() const {
    return CodigoBanco() + QLatin1Char('-') + Descricao();
}

namespace {
// The innermost recycler of this thread. Others wait behind it through m_anterior, so they must be
// destroyed in reverse order of creation, on the thread that made them.
thread_local TRUVeTitulosAReciclar* t_aReciclar = nullptr;
} // namespace

TRUVeTitulosAReciclar::TRUVeTitulosAReciclar(TListadeBoletos&& ATitulos)
    : m_titulos(ATitulos.ExtractAll()), m_anterior(t_aReciclar) {
    t_aReciclar = this;
}

TRUVeTitulosAReciclar::~TRUVeTitulosAReciclar() {
    t_aReciclar = m_anterior;
}

TRUVeTitulosAReciclar* TRUVeTitulosAReciclar::DaLinha() {
    return t_aReciclar;
}

void TRUVeTitulosAReciclar::DescartarUm() {
    if (m_proximo < m_titulos.size())
        m_titulos[m_proximo++].reset();
}

// Rebuilds the next old title in place and passes its ownership to the caller. With m_proximo at
// 10, title 14 is prefetched and the texts of title 12, which was itself prefetched two calls
// earlier.
std::unique_ptr<TRUVeTitulo> TRUVeTitulosAReciclar::Reaproveitar(TRUVeBoleto* ABoleto) {
    if (m_proximo >= m_titulos.size())
        return nullptr;
    // A title a few places on is asked for now, and the texts of the one halfway there, which it holds.
    constexpr std::size_t kAdiante = 4;
    if (m_proximo + kAdiante < m_titulos.size())
        m_titulos[m_proximo + kAdiante]->AnteciparLeitura(0);
    if (m_proximo + kAdiante / 2 < m_titulos.size())
        m_titulos[m_proximo + kAdiante / 2]->AnteciparLeitura(2);
    std::unique_ptr<TRUVeTitulo> titulo = std::move(m_titulos[m_proximo++]);
    titulo->Reiniciar(ABoleto, *this);
    return titulo;
}

void TRUVeTitulosAReciclar::Guardar(QString& ATexto) {
    // A few are enough: each title read takes back what the one before it gave.
    constexpr std::size_t kGuardados = 64;
    // Only a buffer that no other string shares can be written again without a copy. A shared
    // text, or one that owns no buffer, stays with the title.
    if (ATexto.isDetached() && m_textos.size() < kGuardados)
        m_textos.push_back(std::move(ATexto));
}

// Tries just the last stored buffer. If that one is too small it is dropped, and the text gets a
// new allocation.
QString TRUVeTitulosAReciclar::Texto(QStringView ALido) {
    if (TRUVeTitulosAReciclar* r = t_aReciclar; r && !r->m_textos.empty()) {
        QString texto = std::move(r->m_textos.back());
        r->m_textos.pop_back();
        if (texto.capacity() >= ALido.size()) {
            // Within the capacity checked above, the resize keeps the buffer, so only the
            // characters are copied.
            texto.resize(ALido.size());
            std::copy(ALido.begin(), ALido.end(), texto.data());
            return texto;
        }
    }
    return ALido.toString();
}

void* TRUVeTitulo::operator new(std::size_t size) {
    if (size != sizeof(TRUVeTitulo))
        return ::operator new(size);
    // Dropping comes before taking, so that the place just freed can serve the new title.
    if (t_aReciclar)
        t_aReciclar->DescartarUm();
    return titlePool().take();
}

void TRUVeTitulo::operator delete(void* p, std::size_t size) noexcept {
    titlePool().give(p, size);
}

void* TRUVeSacado::operator new(std::size_t size) {
    return size == sizeof(TRUVeSacado) ? payerPool().take() : ::operator new(size);
}

void TRUVeSacado::operator delete(void* p, std::size_t size) noexcept {
    payerPool().give(p, size);
}

// One empty payer shared by all titles without one; being const, it cannot be filled by a reader.
const TRUVeSacado& TRUVeTitulo::semSacado() {
    static const TRUVeSacado vazio;
    return vazio;
}

// The texts must be saved before the destructor frees them. The object is then destroyed and
// constructed at the same address, so the owning pointer stays valid and no pool is asked for a
// title's place; the old payer, if any, goes back to its pool.
void TRUVeTitulo::Reiniciar(TRUVeBoleto* ARUVeBoleto, TRUVeTitulosAReciclar& AGuardar) {
    AGuardar.Guardar(SeuNumero);
    AGuardar.Guardar(NumeroDocumento);
    AGuardar.Guardar(m_nossoNumero);
    std::destroy_at(this);
    std::construct_at(this, ARUVeBoleto);
}

// DataProcessamento is declared before m_boleto and so initialised first, which is why it reads
// the parameter and not the member. The component must already have its bank and beneficiary,
// whose defaults are copied here.
TRUVeTitulo::TRUVeTitulo(TRUVeBoleto* ARUVeBoleto)
    : DataProcessamento(ARUVeBoleto->Now()), m_boleto(ARUVeBoleto) {
    LocalPagamento = m_boleto->Banco()->LocalPagamento();
    const TRUVeCedente* cedente = m_boleto->Cedente();
    CarteiraEnvio = cedente->ResponEmissao == TRUVeResponEmissao::tbCliEmite ? TRUVeCarteiraEnvio::tceCedente
                                                                             : TRUVeCarteiraEnvio::tceBanco;
    CaracTitulo = cedente->CaracTitulo;
}

// A date already set or derived stays, and its days are counted again. With 5 calendar days and a
// due date of 1 June the date becomes 6 June; moving the due date to 3 June keeps 6 June and makes
// it 3 days.
void TRUVeTitulo::SetVencimento(const QDate& value) {
    if (value == m_vencimento)
        return;
    m_vencimento = value;
    rederive(protesto());
    rederive(negativacao());
}

// Not const, since it may store the bank's number over a placeholder of zeros. An empty number is
// returned as it is, without looking at the API response.
QString TRUVeTitulo::NossoNumero() {
    if (m_nossoNumero.isEmpty())
        return m_nossoNumero;
    const int maximo = m_boleto->Banco()->CalcularTamMaximoNossoNumero(m_carteira, m_nossoNumero,
                                                                       m_boleto->Cedente()->Convenio);
    if (!m_retornoWeb)
        return m_nossoNumero;
    const QString& daApi = m_retornoWeb->DadosRet.TituloRet.NossoNumero;
    // Zeros count as a placeholder either as a single "0" or at full width, such as "00000000" for
    // a size of 8.
    if ((m_nossoNumero == QLatin1String("0") || m_nossoNumero == QString(maximo, QLatin1Char('0'))) &&
        !daApi.isEmpty())
        m_nossoNumero = daApi;
    return m_nossoNumero;
}

void TRUVeTitulo::SetNossoNumero(const QString& value) {
    // A number read from a file is digits already: kept as it is, without a copy.
    const bool allDigits = std::all_of(value.cbegin(), value.cend(),
                                       [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; });
    if (!allDigits && m_boleto->LendoRetorno()) {
        // A number read from a file is the bank's: a byte that is no digit there names another title once
        // dropped and zero-filled, so the file is refused. Blanks around the digits are the field's fill.
        const QString numero = value.trimmed();
        // A field of blanks alone is empty once trimmed and passes this test.
        const bool soDigitos = std::all_of(numero.cbegin(), numero.cend(),
                                           [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; });
        if (!soDigitos)
            throw talvex::bankslip::ECnabCampoInvalido(talvex::bankslip::cnabLinhaEmLeitura(),
                                                       QStringLiteral("nosso número"), value,
                                                       QStringLiteral("não é um número"));
    }
    const QString digits = allDigits ? value : talvex::bankslip::onlyDigits(value);
    // The size may depend on the wallet, so the wallet has to be set before the number.
    const int maximo =
        m_boleto->Banco()->CalcularTamMaximoNossoNumero(m_carteira, digits, m_boleto->Cedente()->Convenio);
    // Refused before the assignment: the title keeps its earlier number.
    if (digits.size() > maximo)
        throw ERUVeBoleto(QStringLiteral("Tamanho Máximo do Nosso Número é: %1").arg(maximo));
    m_nossoNumero = talvex::bankslip::fitLeft(digits, maximo);
}

void TRUVeTitulo::SetCarteira(const QString& value) {
    if (value == m_carteira)
        return;
    m_carteira = talvex::bankslip::fitNumberToBankSize(value, m_boleto->Banco()->TamanhoCarteira());
}

void TRUVeCarteirasLidas::Aplicar(TRUVeTitulo* ATitulo, QStringView ALida) {
    // m_alguma tells the first call apart from a repeat; without it an empty first text would
    // match the empty m_lida. The result depends on the bank's wallet size, so one instance fits
    // titles of one bank.
    if (m_alguma && ALida == m_lida) {
        ATitulo->SetCarteira(m_doTitulo);
        return;
    }
    m_lida = ALida.toString();
    ATitulo->SetCarteira(m_lida);
    m_doTitulo = ATitulo->Carteira();
    m_alguma = true;
}

// Without a print component, or with another layout, instalment numbers are not checked.
bool TRUVeTitulo::carneLimitsApply() const {
    const TRUVeBoletoFCClass* fc = m_boleto->RUVeBoletoFC();
    return fc && fc->LayOut == TRUVeBolLayOut::lCarne;
}

void TRUVeTitulo::SetParcela(int value) {
    // The total starts at 1, so for a carnê SetTotalParcelas comes first: SetParcela(2) on a new
    // title throws.
    if (carneLimitsApply() && value > m_totalParcelas)
        throw ERUVeBoleto(
            QStringLiteral("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
    m_parcela = value;
}

void TRUVeTitulo::SetTotalParcelas(int value) {
    if (carneLimitsApply() && value < m_parcela)
        throw ERUVeBoleto(
            QStringLiteral("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
    m_totalParcelas = value;
}

void TRUVeTitulo::SetCodigoGeracao(const QString& value) {
    if (value == m_codigoGeracao)
        return;
    const bool bancoEmite = m_boleto->Cedente()->ResponEmissao == TRUVeResponEmissao::tbBancoEmite;
    // When the bank issues the slips, a code of three characters is accepted without consulting
    // the bank's list.
    if (!(value.size() == 3 && bancoEmite) && !m_boleto->Banco()->CodigosGeracaoAceitos().contains(value))
        throw ERUVeBoleto(QStringLiteral("Código de Geração Inválido!"));
    m_codigoGeracao = value;
}

void TRUVeTitulo::SetCodigoMora(const QString& value) {
    if (value == m_codigoMora)
        return;
    if (!m_boleto->Banco()->CodigosMoraAceitos().contains(value))
        throw ERUVeBoleto(QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
    m_codigoMora = value;
}

void TRUVeTitulo::SetValorDocumento(const Currency& value) {
    m_valorDocumento = talvex::bankslip::roundABNTCurrency(value);
}

// Keeps date and days consistent, with a valid date taking precedence over the days. Without a due
// date nothing is derived until SetVencimento calls again. In calendar days a date 3 days before
// the due date also counts as 3; in business days it counts as 0.
void TRUVeTitulo::rederive(InstrucaoDatas pair) {
    if (!m_vencimento.isValid())
        return;
    if (pair.data->isValid()) {
        *pair.dias = *pair.tipo == TRUVeTipoDiasIntrucao::diUteis
                         ? businessDaysAfter(m_vencimento, *pair.data)
                         : int(std::abs(m_vencimento.daysTo(*pair.data)));
    } else if (*pair.dias > 0) {
        *pair.data = *pair.tipo == TRUVeTipoDiasIntrucao::diUteis ? addBusinessDays(m_vencimento, *pair.dias)
                                                                  : m_vencimento.addDays(*pair.dias);
    }
}

void TRUVeTitulo::setInstrucaoData(InstrucaoDatas pair, const QDate& value) {
    if (value == *pair.data)
        return;
    QDate date = value;
    // A weekend date moves to Monday when counting business days: Saturday is 6, so 2 days are
    // added, and Sunday is 7, so 1 is.
    if (*pair.tipo == TRUVeTipoDiasIntrucao::diUteis && date.isValid() && isWeekendDay(date))
        date = date.addDays(8 - date.dayOfWeek());
    *pair.data = date;
    *pair.dias = 0;
    // The days were zeroed first, so an invalid date clears the pair instead of being rebuilt from
    // the old count.
    rederive(pair);
}

void TRUVeTitulo::setInstrucaoDias(InstrucaoDatas pair, int value) {
    if (value == *pair.dias)
        return;
    *pair.dias = value;
    *pair.data = QDate();
    // With the date cleared, rederive works from the days. Zero days leave the date empty.
    rederive(pair);
}

void TRUVeTitulo::setInstrucaoTipo(InstrucaoDatas pair, TRUVeTipoDiasIntrucao value) {
    if (value == *pair.tipo)
        return;
    *pair.tipo = value;
    // A known count outlives the change of type and the date is computed anew: due on a Thursday,
    // 2 calendar days give Saturday, and 2 business days give Monday. With a count of 0 the date
    // stays and the days are recounted.
    if (*pair.dias > 0)
        *pair.data = QDate();
    rederive(pair);
}

// Protest and negativation follow the same rules; protesto() and negativacao() only choose which
// three fields the shared setters work on.
void TRUVeTitulo::SetDataProtesto(const QDate& value) {
    setInstrucaoData(protesto(), value);
}
void TRUVeTitulo::SetDiasDeProtesto(int value) {
    setInstrucaoDias(protesto(), value);
}
void TRUVeTitulo::SetTipoDiasProtesto(TRUVeTipoDiasIntrucao value) {
    setInstrucaoTipo(protesto(), value);
}
void TRUVeTitulo::SetDataNegativacao(const QDate& value) {
    setInstrucaoData(negativacao(), value);
}
void TRUVeTitulo::SetDiasDeNegativacao(int value) {
    setInstrucaoDias(negativacao(), value);
}
void TRUVeTitulo::SetTipoDiasNegativacao(TRUVeTipoDiasIntrucao value) {
    setInstrucaoTipo(negativacao(), value);
}

TRUVeBoletoRetornoWS& TRUVeTitulo::RetornoWeb() {
    if (!m_retornoWeb)
        m_retornoWeb = std::make_unique<TRUVeBoletoRetornoWS>();
    return *m_retornoWeb;
}

TRUVeBoletoPIXQRCode* TRUVeTitulo::QrCode() {
    if (!m_qrCode)
        m_qrCode = std::make_unique<TRUVeBoletoPIXQRCode>();
    // Tried at each call while the payload is empty, so a response that arrives later is still
    // picked up; a payload already present is left alone.
    if (m_qrCode->emv.isEmpty()) {
        static const TRUVeBoletoTituloRet semRetorno;
        // Reads the member directly, because RetornoWeb() would create a response object just for
        // looking.
        const TRUVeBoletoTituloRet& ret = m_retornoWeb ? m_retornoWeb->DadosRet.TituloRet : semRetorno;
        m_qrCode->emv = ret.EMV;
        m_qrCode->url = ret.URL;
        m_qrCode->txId = ret.TxId;
    }
    return m_qrCode.get();
}

// Replaces the object, so a pointer obtained earlier from QrCode() is no longer valid.
void TRUVeTitulo::SetQrCode(std::unique_ptr<TRUVeBoletoPIXQRCode> value) {
    m_qrCode = std::move(value);
}

namespace {

// Touches one address every 64 bytes, the usual cache line. A prefetch is only a hint and does not
// fault on a bad address.
void tituloAntecipar(const void* p, std::size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (std::size_t i = 0; i < bytes; i += 64)
        __builtin_prefetch(c + i);
}

void tituloAnteciparTextos(std::initializer_list<const QString*> textos) {
    // constData() reads the string object itself, so the title or payer holding it should already
    // be in the caches.
    for (const QString* t : textos)
        __builtin_prefetch(t->constData());
}

} // namespace

// Steps build on each other: step 1 reads the payer pointer inside the title, and step 2 reads the
// string pointers inside both. Asked out of order, the result is the same but the call waits for
// memory.
void TRUVeTitulo::AnteciparLeitura(int AEtapa) const {
    switch (AEtapa) {
    case 0:
        tituloAntecipar(this, sizeof(TRUVeTitulo));
        break;
    case 1:
        if (m_sacado)
            tituloAntecipar(m_sacado.get(), sizeof(TRUVeSacado));
        break;
    default: {
        tituloAnteciparTextos({&m_nossoNumero, &m_carteira, &NumeroDocumento, &SeuNumero, &EspecieDoc});
        if (m_sacado) {
            const TRUVeSacado& s = *m_sacado;
            tituloAnteciparTextos({&s.NomeSacado, &s.CNPJCPF, &s.Logradouro, &s.Numero, &s.Complemento,
                                   &s.Bairro, &s.Cidade, &s.UF, &s.CEP, &s.SacadoAvalista.CNPJCPF,
                                   &s.SacadoAvalista.NomeAvalista});
        }
    }
    }
}
