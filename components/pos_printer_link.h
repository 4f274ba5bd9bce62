#pragma once

// A receipt's pointer to its POS printer that forgets the printer when the printer is destroyed.

class TRUVePosPrinter;

class TRUVePosPrinterLink {
public:
    TRUVePosPrinterLink() = default;
    ~TRUVePosPrinterLink() { Set(nullptr); }
    TRUVePosPrinterLink(const TRUVePosPrinterLink&) = delete;
    TRUVePosPrinterLink& operator=(const TRUVePosPrinterLink&) = delete;

    TRUVePosPrinter* Get() const { return m_printer; }
    void Set(TRUVePosPrinter* APrinter);
    TRUVePosPrinter* operator->() const { return m_printer; }
    explicit operator bool() const { return m_printer != nullptr; }

private:
    TRUVePosPrinter* m_printer = nullptr;
};
